#pragma once
// The cancellation screen as its export opens it, in-process: the frame loaded on an in-memory
// ERP database under the host's session, the server's and the computer's clocks at noon of
// 20/12/2025, and small builders of the items a remittance left: companies the user may or may
// not work with, a bank account, batches, titles with their item, and payments through bank
// movements.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/ShowPluginForm.h"
#include "pagfor_cancel/U_CancelamentoTituloPagfor.h"
#include "platform/core/Clock.h"
#include "platform/ui/Application.h"
#include "tests/fixtures/payment_batch.h"
#include "tests/frame/FrameSession.h"

class PagforCancelSession : public FrameSession {
protected:
    static constexpr TDateTime kHoje = 46011;  // Saturday 20/12/2025

    void SetUp() override {
        FrameSession::SetUp();
        core::clock::fix_server(kHoje + 0.5);
        core::clock::fix_local(kHoje + 0.5);
        attach();
        fixtures::add_bank(*connection, {.codigo_banco = 341});
        fornecedor = fixtures::add_supplier(*connection, {});
        for (int empresa : {1, 2}) {
            fixtures::add_company(*connection, {.codigo_empresa = empresa, .razao_social = "Empresa " + std::to_string(empresa)});
            connection->execute("INSERT INTO VESKA.EMPRESAS_PERMITIDAS (CODIGO_EMPRESA) VALUES (:1)", {Variant(empresa)});
            contas.push_back(fixtures::add_account(*connection, {.codigo_banco = 341, .codigo_empresa = empresa,
                                                                 .numero_conta = "7000" + std::to_string(empresa)}));
        }
        fixtures::add_company(*connection, {.codigo_empresa = 3, .razao_social = "Empresa Alheia"});
        connection->execute("BEGIN VESKA.PKG_VESKA.SET_EMPRESA(1); END;");
    }

    struct Item {
        int empresa = 1;
        std::string numero = "NF-1";
        TDateTime vencimento = kHoje;
        double valor = 1500.00;
        int64_t lote = 0;  // a new batch of the company when 0
        std::string situacao_lote = "A";  // of that new batch: "E" sent
        std::string retorno{};
        std::string situacao_aprovacao = "N";
        TDateTime baixa = 0;
    };
    struct ItemKeys {
        int64_t item = 0;
        int64_t lote = 0;
        fixtures::TitleKeys titulo;
    };

    // A batch of the company; once sent ('E') it is in the file PG201201.
    int64_t add_batch(int empresa, const std::string& situacao = "A") {
        const int64_t lote = fixtures::add_batch(*connection, {.codigo_empresa = empresa, .conta = contas.at(empresa - 1),
                                                               .situacao = situacao,
                                                               .nome_arquivo = situacao == "E" ? "PG201201" : ""});
        connection->execute("UPDATE VESKA_FIN.PAGAMENTO_ELETRONICO SET DATA_CRIACAO = :1, USUARIO_CRIACAO = 'ANA'"
                            " WHERE SEQUENCIAL_PAGAMENTO = :2",
                            {Variant::FromDate(kHoje - 2), Variant::FromInt64(lote)});
        return lote;
    }

    ItemKeys add_item(const Item& i) {
        ItemKeys k;
        k.lote = i.lote ? i.lote : add_batch(i.empresa, i.situacao_lote);
        k.titulo = fixtures::add_title(*connection, {.codigo_empresa = i.empresa, .fornecedor = fornecedor,
                                                     .numero_titulo = i.numero, .valor = i.valor,
                                                     .data_vencimento = i.vencimento});
        connection->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = :1, DATA_BAIXA = :2"
                            " WHERE SEQUENCIAL_TITULO_PAGAR = :3",
                            {Variant(i.situacao_aprovacao), fixtures::date_or_null(i.baixa),
                             Variant::FromInt64(k.titulo.sequencial_titulo_pagar)});
        k.item = fixtures::add_title_item(*connection, k.lote, k.titulo);
        connection->execute("UPDATE VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO SET RETORNO = :1 WHERE SEQUENCIAL_ITEM_PAGAMENTO = :2",
                            {fixtures::text_or_null(i.retorno), Variant::FromInt64(k.item)});
        return k;
    }

    // A payment of the title's modality through a bank movement in that state.
    void add_payment(const ItemKeys& k, const std::string& situacao, TDateTime conciliacao) {
        const int64_t movimento =
            connection->query("SELECT NVL(MAX(SEQUENCIAL_MOVIMENTO_BANCARIO), 0) + 1 FROM VESKA_FIN.MOVIMENTO_BANCARIO")[0][0].AsInt64();
        connection->execute("INSERT INTO VESKA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE,"
                            " SITUACAO, DATA, DATA_CONCILIACAO) VALUES (:1, :2, :3, :4, :5)",
                            {Variant::FromInt64(movimento), Variant::FromInt64(contas[0]), fixtures::text_or_null(situacao),
                             Variant::FromDate(kHoje), fixtures::date_or_null(conciliacao)});
        connection->execute("INSERT INTO VESKA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR,"
                            " DATA_PAGAMENTO, VALOR_BRUTO, ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_MOVIMENTO_BANCARIO)"
                            " VALUES (:1, :2, :3, 10, :4, :1)",
                            {Variant::FromInt64(movimento), Variant::FromInt64(k.titulo.sequencial_titulo_pagar),
                             Variant::FromDate(kHoje), Variant::FromInt64(k.titulo.id_titulo_pagar_modalidade)});
    }

    // Opens the screen modally as the export does, lets `actions` work it and closes it.
    void with_screen(const std::function<void(TF_CancelamentoTituloPagfor&)>& actions) {
        person.expect_modal("F_CancelamentoTituloPagfor", [actions](TForm& form) {
            auto& screen = dynamic_cast<TF_CancelamentoTituloPagfor&>(form);
            actions(screen);
            if (form.ModalResult() == mrNone) ui::click(*screen.B_Sair);
        });
        frame::run_export([] {
            frame::application()->CreateForm(F_CancelamentoTituloPagfor);
            ShowPluginForm(F_CancelamentoTituloPagfor, true);
        });
        EXPECT_EQ(F_CancelamentoTituloPagfor, nullptr);
    }

    // The list as shown: one text per row, of the chosen columns joined by "|".
    static std::vector<std::string> rows(TF_CancelamentoTituloPagfor& s, const std::vector<std::string>& campos) {
        std::vector<std::string> out;
        TcxGridDBBandedTableView& view = *s.cxGrid1DBBandedTableView1;
        for (int r = 0; r < view.RowCount(); ++r) {
            std::string line;
            for (const std::string& c : campos) line += (line.empty() ? "" : "|") + view.Value(r, *s.coluna(c)).AsString();
            out.push_back(line);
        }
        return out;
    }
    static std::vector<std::string> titles(TF_CancelamentoTituloPagfor& s) { return rows(s, {"NUMERO_TITULO"}); }
    static std::vector<std::string> ticks(TF_CancelamentoTituloPagfor& s) { return rows(s, {"REMOVER"}); }

    // The person ticks the rows whose title numbers are given.
    static void tick(TF_CancelamentoTituloPagfor& s, const std::vector<std::string>& numeros) {
        TcxGridDBBandedTableView& view = *s.cxGrid1DBBandedTableView1;
        for (int r = 0; r < view.RowCount(); ++r)
            for (const std::string& n : numeros)
                if (view.Value(r, *s.coluna("NUMERO_TITULO")).AsString() == n) view.ToggleCheck(r, *s.coluna("REMOVER"));
    }

    long count(const std::string& table_and_condition) {
        return static_cast<long>(connection->query("SELECT COUNT(*) FROM " + table_and_condition)[0][0].AsInt64());
    }
    long items() { return count("VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO"); }
    long history() { return count("VESKA_FIN.HISTORICO_CANCELAMENTO_PAGFOR"); }

    // The error window's text as the person reads it, closed with its button.
    void expect_error_window(std::string* shown) {
        person.expect_modal("F_Erro", [shown](TForm& form) {
            if (auto* memo = dynamic_cast<TCustomMemo*>(form.FindComponent("Memo1"))) *shown = memo->Lines.Text();
            if (auto* button = dynamic_cast<TControl*>(form.FindComponent("SpeedButton1"))) button->Click();
        });
    }

    int64_t fornecedor = 0;
    std::vector<int64_t> contas;
};
