// "&Atualizar Fornecedor": after the user confirms, the row's payee account (or, for a PIX
// payment on 341, 237, 41 and 637, its key and key type) is written into the title's supplier.
// The write stands or falls as a whole: a failure leaves the supplier and the row as they were,
// and the user is told that nothing was updated.

#include <memory>

#include "modality/editor/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "modality/editor/parts.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"

namespace modality {

namespace {

constexpr const char* kSavepoint = "ATUALIZA_FORNECEDOR";

// Runs the supplier's statements in a transaction of their own, or under a savepoint inside
// the one the caller has open (which stays open); on any error they are undone and the error
// goes on to the caller.
template <class Statements>
void stand_or_fall_together(TDatabase& database, Statements&& statements) {
    const bool own = !database.InTransaction();
    if (own) database.StartTransaction();
    else database.connection().savepoint(kSavepoint);
    try {
        statements();
        if (own) database.Commit();
        else database.connection().release_savepoint(kSavepoint);
    } catch (...) {
        try {
            if (!own) {
                database.connection().rollback_to_savepoint(kSavepoint);
                database.connection().release_savepoint(kSavepoint);
            } else if (database.InTransaction()) {
                database.Rollback();
            }
        } catch (const Exception&) {
            // The first error is the one to report.
        }
        throw;
    }
}

// A column of the row read as a number: empty is 0 and "0123" is 123; a text that is no number
// raises the conversion error. Whole numbers are bound as integers, so a text column of the
// supplier receives "123", not "123.0".
Variant as_number(TField& field) {
    const std::string text = Trim(field.AsString());
    if (field.IsNull() || text.empty()) return Variant::FromInt64(0);
    int64_t whole = 0;
    if (TryStrToInt64(text, whole)) return Variant::FromInt64(whole);
    return Variant(field.AsFloat());
}

std::unique_ptr<TQuery> supplier_update(std::initializer_list<const char*> lines) {
    std::unique_ptr<TQuery> q(new TQuery(nullptr));
    q->DatabaseName = "Data_Base";
    for (const char* line : lines) q->SQL.Add(line);
    return q;
}

Variant supplier_of(TF_Titulo_Pagar_Detalhe_Modalidade& e) {
    return as_number(*e.title_row()->FieldByName("CODIGO_FORNECEDOR"));
}

// The write-back names one supplier: a statement that changed no row, or more than one, is
// undone and the person is told which supplier it was.
class NotOneSupplier : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

void run_on_one_supplier(TQuery& q, const Variant& supplier) {
    stand_or_fall_together(*q.Database(), [&] {
        q.ExecSQL();
        if (q.RowsAffected() != 1)
            throw NotOneSupplier("O fornecedor " + supplier.AsString() +
                                 (q.RowsAffected() == 0 ? " não foi encontrado no cadastro." : " não é único no cadastro."));
    });
}

bool pix_bank(double bank) { return bank == 341 || bank == 237 || bank == 41 || bank == 637; }

}  // namespace

void bind_supplier_write_back(TF_Titulo_Pagar_Detalhe_Modalidade& e) {
    e.B_AtualizaCadForn->Hint = "Atualizar dados de conta corrente no cadastro do fornecedor";
    e.B_AtualizaCadForn->OnClick = [&e](TObject* s) { e.B_AtualizaCadFornClick(s); };
}

}  // namespace modality

void TF_Titulo_Pagar_Detalhe_Modalidade::B_AtualizaCadFornClick(TObject*) {
    if (MessageDlg("Confirma a atualização dos dados referente \r a banco, agência e conta-corrente no cadastro do "
                   "fornecedor?",
                   mtInformation, {mbYes, mbNo}) != mrYes)
        return;
    TDataSet& row = *MainTable;
    // The key test puts the row's key in capitals; a write-back that fails gives it back.
    TField* key = row.FieldByName("CHAVE_PIX");
    const bool key_was_null = key->IsNull();
    const std::string key_before = key->AsString();
    try {
        const double bank = row.FieldByName("CODIGO_BANCO_MODALIDADE")->AsFloat();
        const std::string kind = row.FieldByName("MODALIDADE_PAGAMENTO")->AsString();
        if (!modality::pix_bank(bank) || (kind != "45" && kind != "47")) {
            AtualizaContaFornecedor();
            return;
        }
        DBM_chave_pixExit(this);
        auto q = modality::supplier_update({"UPDATE /*PRG #6018 */ veska_mat.fornecedor",
                                            "   SET tipo_chave = :tipo_chave, ", "       chave_pix  = :chave_pix ",
                                            " WHERE codigo_fornecedor = :fornecedor "});
        q->ParamByName("tipo_chave")->SetAsString(row.FieldByName("TIPO_CHAVE")->AsString());
        q->ParamByName("chave_pix")->SetAsString(key->AsString());
        q->ParamByName("fornecedor")->SetValue(modality::supplier_of(*this));
        modality::run_on_one_supplier(*q, modality::supplier_of(*this));
    } catch (const Exception& e) {
        if (key->AsString() != key_before && (row.State() == dsEdit || row.State() == dsInsert)) {
            if (key_was_null) key->Clear();
            else key->SetAsString(key_before);
        }
        std::string text = "Não foi possível atualizar os dados no cad. do forncedor!";
        if (dynamic_cast<const modality::NotOneSupplier*>(&e)) text += "\r\n" + e.Message;
        MessageDlg(text, mtWarning, {mbOK});
        Abort();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AtualizaContaFornecedor() {
    TDataSet& row = *MainTable;
    auto q = modality::supplier_update({"UPDATE /*PRG #6018 */ veska_mat.fornecedor",
                                        "   SET codigo_banco = :banco, ", "       codigo_agencia = :agencia, ",
                                        "       digito_agencia = :digito_agencia, ",
                                        "       conta_corrente_fornecedor = :conta, ",
                                        "       digito_conta_corrente = :digito_conta ",
                                        " WHERE codigo_fornecedor = :fornecedor "});
    q->ParamByName("fornecedor")->SetValue(modality::supplier_of(*this));
    q->ParamByName("banco")->SetValue(modality::as_number(*row.FieldByName("CODIGO_BANCO_FORNECEDOR")));
    q->ParamByName("agencia")->SetValue(modality::as_number(*row.FieldByName("CODIGO_AGENCIA_FORNECEDOR")));
    q->ParamByName("digito_agencia")->SetAsString(row.FieldByName("DIGITO_AGENCIA_FORNECEDOR")->AsString());
    q->ParamByName("conta")->SetValue(modality::as_number(*row.FieldByName("CONTA_CORRENTE_FORNECEDOR")));
    q->ParamByName("digito_conta")->SetAsString(row.FieldByName("DIGITO_CONTA_FORNECEDOR")->AsString());
    modality::run_on_one_supplier(*q, modality::supplier_of(*this));
    MessageDlg("Dados atualizados!", mtWarning, {mbOK});
}
