// The tax data a clerk types for a tax form, as the remittance's tax records send it: the
// revenue code and the contributor (kind, CNPJ/CPF, name), the reference number of a DARF, and
// a vehicle's RENAVAM, plate, state, town and year. Without them a tax goes to the bank as zeros.
#include <string>

#include "modality/editor/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "modality/editor/control_builder.h"
#include "modality/editor/parts.h"

namespace modality {

namespace {

// A captioned edit of a column, its label pointing at it.
void captioned(Builder& b, TWinControl& parent, const std::string& label, const std::string& caption,
               const std::string& edit, const char* field) {
    b.label(parent, label, caption)->FocusControl = b.db_edit(parent, edit, field);
}

}  // namespace

void contributor_panel(Builder& b, TWinControl& page, const std::string& panel, const std::string& s, bool code) {
    TPanel* p = b.panel(page, panel);
    if (code) captioned(b, *p, "lblCodReceita" + s, "Código da Receita", "dbeCodReceita" + s, "CODIGO_RECEITA_TRIBUTO");
    b.db_radio(*p, "rgTipoContribuinte" + s, "TIPO_CONTRIBUINTE", {{"CPF", "1"}, {"CNPJ", "2"}});
    captioned(b, *p, "lblIdContribuinte" + s, "CNPJ/CPF do Contribuinte", "dbeIdContribuinte" + s, "ID_CONTRIBUINTE");
    captioned(b, *p, "lblNomeContribuinte" + s, "Nome do Contribuinte", "dbeNomeContribuinte" + s, "NOME_CONTRIBUINTE");
}

void reference_panel(Builder& b, TWinControl& page, const std::string& s) {
    captioned(b, *b.panel(page, "pnlNumReferencia" + s), "lblNumReferencia" + s, "Número Referência",
              "dbeNumReferencia" + s, "NUMERO_REFERENCIA_TRIBUTO");
}

void vehicle_panels(Builder& b, TWinControl& page, const std::string& s) {
    TPanel* v = b.panel(page, "pnlVeiculo" + s);
    captioned(b, *v, "lblRenavam" + s, "RENAVAM", "dbeRenavam" + s, "RENAVAM");
    captioned(b, *v, "lblPlaca" + s, "Placa", "dbePlaca" + s, "PLACA");
    captioned(b, *v, "lblUfVeiculo" + s, "UF", "dbeUfVeiculo" + s, "UNIDADE_FEDERATIVA");
    captioned(b, *v, "lblMunicipio" + s, "Município", "dbeMunicipio" + s, "CODIGO_MUNICIPIO");
    captioned(b, *v, "lblExercicioIpva" + s, "Exercício (AAAA)", "dbeExercicioIpva" + s, "EXERCICIO");
    contributor_panel(b, page, "pnlContribuinteIpva" + s, "Ipva" + s, true);
}

}  // namespace modality
