// A tax form's period is sent to the bank as digits in the form its page names; a month 13 or a
// 31 of February would reach the bank as a period that is none.

#include <string>

#include "modality/editor/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "modality/editor/parts.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Dialogs.h"

namespace modality {

namespace {

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;

struct PeriodField {
    const char* edit;
    const char* label;  // its caption names the form for the kind, "Exercício (MMAAAA)"
};

const PeriodField kPeriods[] = {
    {"dbeExercicioBB", "lblExercicioBB"},
    {"dbeExercicioSantander", "lblExercicioSantander"},
    {"dbeExercicioReal", "lblExercicio"},
    {"dbeExercicioUnb", "lblExercicioUnb"},
    {"dbeExercicioItau", "lblExercicioItau"},
    {"dbeExercicioBradesco", "lblExercicioBradesco"},
    {"edtExercicioBanrisul", "LblExercicioBanrisul"},
    {"edtExercicioSofisa", "LblExercicioSofisa"},
    {"DBEditExercicioSicoob", "LblExercicioSicoob"},
    // The IPVA pages: the year the vehicle's tax is of.
    {"dbeExercicioIpvaSantander", "lblExercicioIpvaSantander"},
    {"dbeExercicioIpvaReal", "lblExercicioIpvaReal"},
    {"dbeExercicioIpvaItau", "lblExercicioIpvaItau"},
    {"dbeExercicioIpvaBradesco", "lblExercicioIpvaBradesco"},
};

// The form the label names: what its caption holds between parentheses at its end, without
// quotes; empty when it names none (or names more than the period, as "/ N° Parcela").
std::string form_named(const std::string& caption) {
    const std::string text = Trim(caption);
    const size_t open = text.rfind('(');
    if (open == std::string::npos || text.empty() || text.back() != ')') return {};
    std::string form;
    for (char c : text.substr(open + 1, text.size() - open - 2))
        if (c != '"') form += c;
    return form;
}

int number(const std::string& text, size_t at, size_t length) { return std::stoi(text.substr(at, length)); }

// Whether `text` is a period of the form: digits only, of its length, a real month or day.
bool period_of_form(const std::string& text, const std::string& form) {
    if (text.size() != form.size()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    const size_t year = form.find("AAAA"), month = form.find("MM"), day = form.find("DD");
    if (year == std::string::npos) return false;
    const int y = number(text, year, 4);
    if (month == std::string::npos) return y >= 1;  // a year: "AAAA"
    const int m = number(text, month, 2);
    if (y < 1 || m < 1 || m > 12) return false;
    if (day == std::string::npos) return true;
    TDateTime ignored;
    return TryEncodeDate(y, m, number(text, day, 2), ignored);
}

void check(Editor& e, const PeriodField& p) {
    auto* edit = e.Control<TCustomEdit>(p.edit);
    const std::string form = form_named(e.Control<TLabel>(p.label)->Caption);
    if (form != "DDMMAAAA" && form != "MMAAAA" && form != "AAAAMMDD" && form != "AAAAMM" && form != "AAAA") return;
    const std::string text = Trim(edit->Text());
    if (text.empty() || period_of_form(text, form)) return;
    const char* what = form.find("DD") != std::string::npos   ? "uma data válida"
                       : form.find("MM") != std::string::npos ? "um mês e ano válidos"
                                                              : "um ano válido";
    MessageDlg(std::string("Atenção! O Exercício \"") + text + "\" não é " + what + " no formato " + form +
                   ".\r\nPor favor verifique.",
               mtError, {mbOK});
    if (edit->CanFocus()) edit->SetFocus();
    Abort();
}

bool being_edited(const Editor& e) {
    return e.MainTable && (e.MainTable->State() == dsEdit || e.MainTable->State() == dsInsert);
}

}  // namespace

void bind_tax_periods(Editor& e) {
    for (const PeriodField& p : kPeriods) {
        auto* edit = e.Control<TCustomEdit>(p.edit);
        edit->OnExit = [&e, &p](TObject*) {
            if (being_edited(e)) check(e, p);
        };
    }
}

void check_shown_tax_period(Editor& e) {
    if (!being_edited(e)) return;
    for (const PeriodField& p : kPeriods)
        if (e.Control<TCustomEdit>(p.edit)->Reachable()) check(e, p);
}

}  // namespace modality
