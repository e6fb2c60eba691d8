#pragma once
// Kinds and buttons of the platform's message dialogs.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/ui/ModalResult.h"

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll,
                  mbYesToAll };

// A set of buttons, written as the platform writes it: {mbYes, mbNo, mbCancel}.
class TMsgDlgButtons {
public:
    TMsgDlgButtons() = default;
    TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons) {
        for (TMsgDlgBtn b : buttons) bits_ |= bit(b);
    }
    bool contains(TMsgDlgBtn b) const { return (bits_ & bit(b)) != 0; }
    bool empty() const { return bits_ == 0; }
    void add(TMsgDlgBtn b) { bits_ |= bit(b); }
    // In the order a dialog lays them out.
    std::vector<TMsgDlgBtn> list() const;
    bool operator==(const TMsgDlgButtons&) const = default;

private:
    static uint32_t bit(TMsgDlgBtn b) { return 1u << static_cast<unsigned>(b); }
    uint32_t bits_ = 0;
};

namespace ui {

TModalResult result_of(TMsgDlgBtn button);
std::string button_caption(TMsgDlgBtn button);   // "&Yes", "&No", "OK", "Cancel", ...
std::string dialog_caption(TMsgDlgType type);    // "Error", "Warning", "Information", "Confirm"
std::string type_name(TMsgDlgType type);         // "mtError", ... (for messages of the seam)

}  // namespace ui
