#pragma once
// The control-state routines of U_VESKA: they switch the controls of a screen, or of one panel
// of it, between an editable and a read-only look. Each decides by the control's class; a
// class the routine does not list is left as it is.
class TControl;
class TWinControl;

// Every control below Container, depth first: edits read-only or not, other editors and the
// buttons disabled or enabled.
void HabilitaControles(TWinControl* Container, bool Habilita);

// The controls below Container through HabilitaEdicaoControle (buttons: enabled only for
// Modo = 1). A container with exactly one child control counts as a leaf.
void HabilitaEdicaoContainer(TWinControl* Container, int Modo);

// One control of exactly one of the listed classes: Modo <> 0 editable, Modo = 0 read-only
// (still enabled, menu colour, out of the tab order but for the memos).
void HabilitaEdicaoControle(TControl* Controle, int Modo);

// HabilitaEdicaoControle with 1 when Editavel, else 0.
void HabilitaEdicaoCampo(TWinControl* Controle, bool Editavel);
