#pragma once
// The show routine of every form-opening operation.
class TForm;

// Not modal: shows the form, which stays open (owned by the application object). Modal:
// refuses with a warning when the server's clock and the computer's differ by more than three
// hours, shows the form modally otherwise; the form is freed before returning, on every path.
void ShowPluginForm(TForm* Form, bool Modal);
