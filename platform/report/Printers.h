#pragma once
// The paper's orientation, shared by both kinds of report.
enum TPrinterOrientation { poPortrait, poLandscape };
