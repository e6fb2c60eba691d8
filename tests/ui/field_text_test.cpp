// A data-aware edit as a person types in it: the edit text with the focus, the display text
// without, the characters its field takes, numbers with thousands separators, the date mask
// and the Portuguese refusal naming the field by its label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemTable.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Forms.h"
#include "ui_fixture.h"

namespace {

class TF_Valores : public TForm {
public:
    explicit TF_Valores(TComponent* owner) : TForm(owner) {
        Name = "F_Valores";
        Q_Valores = new TMemTable(this);
        Q_Valores->AddFieldDef("VALOR", ftFloat);
        Q_Valores->AddFieldDef("PARCELAS", ftInteger);
        Q_Valores->AddFieldDef("VENCIMENTO", ftDateTime);
        Q_Valores->Open();
        Q_Valores->Append();
        DS_Valores = new TDataSource(this);
        DS_Valores->SetDataSet(Q_Valores);
        L_Valor = new TLabel(this);
        L_Valor->Caption = "&Valor:";
        L_Valor->SetParent(this);
        E_Valor = bind(new TDBEdit(this), "VALOR");
        L_Valor->FocusControl = E_Valor;
        E_Parcelas = bind(new TDBEdit(this), "PARCELAS");
        E_Vencimento = bind(new TDBDateEdit(this), "VENCIMENTO");
        E_Outro = new TEdit(this);
        E_Outro->SetParent(this);
    }
    template <class T>
    T* bind(T* c, const char* field) {
        c->SetParent(this);
        c->DataSource = DS_Valores;
        c->DataField = field;
        return c;
    }
    TMemTable* Q_Valores;
    TDataSource* DS_Valores;
    TLabel* L_Valor;
    TDBEdit *E_Valor, *E_Parcelas;
    TDBDateEdit* E_Vencimento;
    TEdit* E_Outro;
};

class FieldText : public UiTest {
protected:
    FieldText() {
        form = new TF_Valores(app_);
        form->Show();
    }
    // Into the edit by Tab (its text selected), typed key by key, then left.
    void type_into(TWinControl* edit, const std::string& keys) {
        form->SetActiveControl(form->E_Outro);
        while (form->ActiveControl() != edit) ui::press_key(*form, VK_TAB);
        ui::type_text(*form, keys);
        form->SetActiveControl(form->E_Outro);
    }
    double valor() const { return form->Q_Valores->FieldByName("VALOR")->AsFloat(); }
    TF_Valores* form;
};

TEST_F(FieldText, AFormattedNumberRoundTripsThroughWhatTheEditShows) {
    struct Case {
        const char* format;
        double value;
        const char* shown;    // without the focus
        const char* editing;  // with it
    };
    const std::vector<Case> cases = {
        {"#,##0.00", 1000.5, "1.000,50", "1000,50"},
        {"#,##0.00", 1234567.89, "1.234.567,89", "1234567,89"},
        {"#,##0.00", -1234.5, "-1.234,50", "-1234,50"},
        {"#,##0.00", 0.5, "0,50", "0,50"},
        {"0.00", 12.3, "12,30", "12,30"},
        {"", 1234.56, "1234,56", "1234,56"},
        {"#,##0.0000", 1000, "1.000,0000", "1000,0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.shown);
        TField* field = form->Q_Valores->FieldByName("VALOR");
        field->DisplayFormat = c.format;
        field->SetAsFloat(c.value);
        form->SetActiveControl(form->E_Outro);
        EXPECT_EQ(form->E_Valor->Text(), c.shown);
        form->SetActiveControl(form->E_Valor);
        EXPECT_EQ(form->E_Valor->Text(), c.editing);
        // Either text, typed over the selection, gives the value back.
        for (const char* typed : {c.shown, c.editing}) {
            field->Clear();
            type_into(form->E_Valor, typed);
            EXPECT_DOUBLE_EQ(valor(), c.value) << typed;
        }
    }
}

TEST_F(FieldText, ANumbersEditTakesOnlyWhatItsFieldAccepts) {
    type_into(form->E_Valor, "R$ 1.234,56x");
    EXPECT_DOUBLE_EQ(valor(), 1234.56);
    type_into(form->E_Parcelas, "1,2a3");
    EXPECT_EQ(form->Q_Valores->FieldByName("PARCELAS")->AsInteger(), 123);
    // Separators that do not group in threes are no number: refused naming the label.
    form->SetActiveControl(form->E_Outro);
    while (form->ActiveControl() != form->E_Valor) ui::press_key(*form, VK_TAB);
    ui::type_text(*form, "12.34,5");
    try {
        form->E_Valor->UpdateRecord();
        ADD_FAILURE() << "12.34,5 was taken as " << valor();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message, "O valor '12.34,5' do campo \"Valor\" não é um número válido (por exemplo 1.234,56).");
    }
    EXPECT_DOUBLE_EQ(valor(), 1234.56);
}

TEST_F(FieldText, ADateIsTypedInItsMask) {
    struct Case {
        const char* keys;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"17122026", "17/12/2026"},
        {"17/12/2026", "17/12/2026"},
        {"1712", "17/12"},
        {"171", "17/1"},
        {"17a12b2026", "17/12/2026"},
        {"171220261999", "17/12/2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        form->SetActiveControl(form->E_Outro);
        while (form->ActiveControl() != form->E_Vencimento) ui::press_key(*form, VK_TAB);
        ui::type_text(*form, c.keys);
        EXPECT_EQ(form->E_Vencimento->Text(), c.shown);
        // The next case starts from an empty row.
        form->Q_Valores->Cancel();
        form->Q_Valores->Append();
    }
    type_into(form->E_Vencimento, "01022027");
    EXPECT_EQ(form->Q_Valores->FieldByName("VENCIMENTO")->AsDateTime(), EncodeDate(2027, 2, 1));
    // A date already shown is replaced as a whole by a date typed after Tab.
    type_into(form->E_Vencimento, "05032027");
    EXPECT_EQ(form->Q_Valores->FieldByName("VENCIMENTO")->AsDateTime(), EncodeDate(2027, 3, 5));
}

}  // namespace
