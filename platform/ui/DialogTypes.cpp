#include "platform/ui/DialogTypes.h"

std::vector<TMsgDlgBtn> TMsgDlgButtons::list() const {
    std::vector<TMsgDlgBtn> out;
    for (int b = mbYes; b <= mbYesToAll; ++b)
        if (contains(static_cast<TMsgDlgBtn>(b))) out.push_back(static_cast<TMsgDlgBtn>(b));
    return out;
}

namespace ui {

TModalResult result_of(TMsgDlgBtn button) {
    switch (button) {
        case mbYes: return mrYes;
        case mbNo: return mrNo;
        case mbOK: return mrOk;
        case mbCancel: return mrCancel;
        case mbAbort: return mrAbort;
        case mbRetry: return mrRetry;
        case mbIgnore: return mrIgnore;
        case mbAll: return mrAll;
        case mbNoToAll: return mrNoToAll;
        case mbYesToAll: return mrYesToAll;
    }
    return mrNone;
}

std::string button_caption(TMsgDlgBtn button) {
    switch (button) {
        case mbYes: return "&Yes";
        case mbNo: return "&No";
        case mbOK: return "OK";
        case mbCancel: return "Cancel";
        case mbAbort: return "&Abort";
        case mbRetry: return "&Retry";
        case mbIgnore: return "&Ignore";
        case mbAll: return "&All";
        case mbNoToAll: return "N&o to All";
        case mbYesToAll: return "Yes to &All";
    }
    return "";
}

std::string dialog_caption(TMsgDlgType type) {
    switch (type) {
        case mtWarning: return "Warning";
        case mtError: return "Error";
        case mtInformation: return "Information";
        case mtConfirmation: return "Confirm";
        case mtCustom: return "";
    }
    return "";
}

std::string type_name(TMsgDlgType type) {
    switch (type) {
        case mtWarning: return "mtWarning";
        case mtError: return "mtError";
        case mtInformation: return "mtInformation";
        case mtConfirmation: return "mtConfirmation";
        case mtCustom: return "mtCustom";
    }
    return "?";
}

}  // namespace ui
