/*
 * Turns a set of message buttons into an ordered list, and single buttons or dialog kinds into
 * modal results, captions and enum names. The lookups are switches without a default, so the
 * return after each switch serves only values outside the enum.
 */
#include "platform/ui/DialogTypes.h"

std::vector<TMsgDlgBtn> TMsgDlgButtons::list() const {
    std::vector<TMsgDlgBtn> out;
    // Walks the enum, not the order given: {mbCancel, mbYes} comes out as mbYes, mbCancel. A
    // button declared after mbYesToAll would be left out.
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

// The letters after & differ between captions (S, N, A, R, I, T, ã, d), so no combination of
// buttons shares one.
std::string button_caption(TMsgDlgBtn button) {
    switch (button) {
        case mbYes: return "&Sim";
        case mbNo: return "&Não";
        case mbOK: return "OK";
        case mbCancel: return "Cancelar";
        case mbAbort: return "&Anular";
        case mbRetry: return "&Repetir";
        case mbIgnore: return "&Ignorar";
        case mbAll: return "&Todos";
        case mbNoToAll: return "N&ão para todos";
        case mbYesToAll: return "Sim para to&dos";
    }
    return "";
}

std::string dialog_caption(TMsgDlgType type) {
    switch (type) {
        case mtWarning: return "Aviso";
        case mtError: return "Erro";
        case mtInformation: return "Informação";
        case mtConfirmation: return "Confirmação";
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
