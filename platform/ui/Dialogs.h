#pragma once
// Message dialogs, input boxes and file dialogs. All of them go through the Interaction seam.
#include <string>

#include "platform/ui/Component.h"
#include "platform/ui/DialogTypes.h"

// Message box flags and results.
constexpr int MB_OK = 0x00;
constexpr int MB_OKCANCEL = 0x01;
constexpr int MB_ABORTRETRYIGNORE = 0x02;
constexpr int MB_YESNOCANCEL = 0x03;
constexpr int MB_YESNO = 0x04;
constexpr int MB_RETRYCANCEL = 0x05;
constexpr int MB_ICONERROR = 0x10;
constexpr int MB_ICONHAND = MB_ICONERROR;
constexpr int MB_ICONSTOP = MB_ICONERROR;
constexpr int MB_ICONQUESTION = 0x20;
constexpr int MB_ICONWARNING = 0x30;
constexpr int MB_ICONEXCLAMATION = MB_ICONWARNING;
constexpr int MB_ICONINFORMATION = 0x40;
constexpr int MB_ICONASTERISK = MB_ICONINFORMATION;
constexpr int MB_DEFBUTTON1 = 0x000;
constexpr int MB_DEFBUTTON2 = 0x100;
constexpr int MB_DEFBUTTON3 = 0x200;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// The dialog of that kind ("Error", "Warning", "Information", "Confirm" as caption) with the
// buttons; the result is the modal result of the button chosen.
TModalResult MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons,
                        int help_context = 0);
// An information-less dialog with the program's title and an OK button.
void ShowMessage(const std::string& msg);
// The text typed, or `default_value` when cancelled.
std::string InputBox(const std::string& caption, const std::string& prompt,
                     const std::string& default_value);
// True when confirmed; `value` holds the default in and the text typed out.
bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value);
// The system beep (the interaction records or sounds it).
void Beep();

class TOpenDialog : public TComponent {
public:
    explicit TOpenDialog(TComponent* AOwner) : TComponent(AOwner) {}
    // True when a file was chosen (FileName); false when cancelled.
    virtual bool Execute();
    std::string FileName;
    std::string InitialDir;
    std::string Filter;
    std::string DefaultExt;
    std::string Title;

protected:
    virtual bool Saving() const { return false; }
};

class TSaveDialog : public TOpenDialog {
public:
    using TOpenDialog::TOpenDialog;

protected:
    bool Saving() const override { return true; }
};

// The printer choice and setup; its options as the person left them.
class TPrintDialog : public TComponent {
public:
    explicit TPrintDialog(TComponent* AOwner) : TComponent(AOwner) {}
    // True when the person confirmed.
    bool Execute();
    bool AllowPages = false;  // the page-number selection is offered
    int MinPage = 1;
    int MaxPage = 1;
    int FromPage = 0;
    int ToPage = 0;
    int Copies = 1;
};
