#pragma once
// The modality editor with the four PIX banks (237 in the "CNAB 240" layout), 356 and Safra, for
// the PIX key and supplier write-back tests.
#include <functional>
#include <string>
#include <vector>

#include "tests/modality/modality_editor_fixture.h"

// The person brings up the pages that hold `control`, clicking their tabs from the outermost in
// (the bank pages' change runs the field rules, which may redraw the inner pages).
inline void show_pages_of(TControl& control) {
    std::vector<TTabSheet*> sheets;
    for (TControl* c = &control; c; c = c->Parent())
        if (auto* sheet = dynamic_cast<TTabSheet*>(c)) sheets.push_back(sheet);
    for (auto it = sheets.rbegin(); it != sheets.rend(); ++it) (*it)->PageControl()->SetActivePage(*it);
}

class PixTest : public ModalityEditorTest {
protected:
    PixTest() {
        add_banks({{356, "Banco Real"}, {422, "Safra"}, {637, "Sofisa"}});
        // Every bank pays electronically here; 237 in the "CNAB 240" layout, with its PIX page.
        connection->execute("UPDATE VESKA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 240',"
                            " REMESSA_PAGAMENTO_ELETRONICO = NVL(REMESSA_PAGAMENTO_ELETRONICO, 'R')");
    }

    // A new row of `bank` and `kind` in the editor, on that bank's page; `person` acts on it.
    void pix_row(int bank, const std::string& kind, std::function<void(TF_Titulo_Pagar_Detalhe_Modalidade&)> person) {
        editor().leiaute_pagfor = bank == 237 ? "CNAB 240" : "";
        nova(
            [&](TDataSet& d) {
                d.FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(bank);
                d.FieldByName("VALOR")->SetAsFloat(50);
                d.FieldByName("MODALIDADE_PAGAMENTO")->SetAsString(kind);
            },
            person);
    }
};
