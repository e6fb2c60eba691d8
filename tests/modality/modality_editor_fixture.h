#pragma once
// The payment-modality editor on a small data set: the banks it serves (with their layouts),
// one supplier with its own bank account, the title being paid (as the title list's row) and
// the title detail's modality dataset, with cached updates over VESKA_FIN.TITULO_PAGAR_MODALIDADE.
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "modality/editor/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "tests/fixtures/payment_batch.h"
#include "tests/forms/forms_fixture.h"

class ModalityEditorTest : public ScreenTest {
protected:
    ModalityEditorTest() {
        connection->execute_script(R"(
            INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR)
                 VALUES (1, 'Banco do Brasil', 'BB', 'CNAB 240');
            INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR)
                 VALUES (33, 'Santander', 'SANT', 'CNAB 240');
            INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR)
                 VALUES (41, 'Banrisul', 'BANRI', 'CNAB 240');
            INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR)
                 VALUES (237, 'Bradesco', 'PAGFOR', 'PAGFOR');
            INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (104, 'Caixa');
            INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'Itaú');
            INSERT INTO VESKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, TIPO_PESSOA, CGC)
                 VALUES (7, 'Empresa Pagadora Ltda', 'J', '11222333000181');
            INSERT INTO VESKA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, TIPO_PESSOA, CGC, CODIGO_BANCO,
                                              CODIGO_AGENCIA, DIGITO_AGENCIA, CONTA_CORRENTE_FORNECEDOR,
                                              DIGITO_CONTA_CORRENTE, TIPO_CHAVE, CHAVE_PIX)
                 VALUES (5, 'Fornecedor Cinco Ltda', 'J', '44555666000199', 237, '1234', '5', '98765', '4',
                         '02', 'pix@fornecedor.com.br');
            -- The title list's current row: the columns the editor reads of it.
            CREATE TABLE VESKA_FIN.TITULO_LISTA_TESTE (
                SEQUENCIAL_TITULO_PAGAR NUMBER(10), CODIGO_FORNECEDOR NUMBER(10), CODIGO_FAVORECIDO NUMBER(10),
                RAZAO_SOCIAL_FORNECEDOR VARCHAR2(60), TIPO_PESSOA_FORNECEDOR VARCHAR2(1), CGC_FORNECEDOR VARCHAR2(20),
                CODIGO_EMPRESA_LOCAL NUMBER(10), OBSERVACAO_PAGFOR VARCHAR2(200),
                TIPO_PESSOA_FAVORECIDO_CCE VARCHAR2(1), CGC_FAVORECIDO VARCHAR2(20),
                CODIGO_BANCO_FAVORECIDO_CCE NUMBER(4), AGENCIA_FAVORECIDO_CCE VARCHAR2(10),
                CONTA_FAVORECIDO_CCE VARCHAR2(20), DIGITO_AGENCIA_CCE VARCHAR2(2),
                DIGITO_CONTA_FAVORECIDO_CCE VARCHAR2(3), RAZAO_FAVORECIDO VARCHAR2(60));
        )");
        titulo(0);
    }

    // The title being paid: supplier 5, company 7; a payee of its own when `favorecido` > 0.
    void titulo(int favorecido, const std::string& observacao = "") {
        connection->execute("DELETE FROM VESKA_FIN.TITULO_LISTA_TESTE");
        connection->execute(
            "INSERT INTO VESKA_FIN.TITULO_LISTA_TESTE VALUES (10, 5, :1, 'Fornecedor Cinco Ltda', 'J',"
            " '44555666000199', 7, :2, 'F', '12345678909', 341, '0500', '112233', '1', '7', 'Favorecido Próprio')",
            {Variant(favorecido), Variant(observacao)});
        if (title_) title_->Close();
        else {
            title_ = new TQuery(app_);
            title_->DatabaseName = "Data_Base";
            title_->SQL.SetText("SELECT * FROM VESKA_FIN.TITULO_LISTA_TESTE");
        }
        title_->Open();
    }

    // The title detail's modality dataset over the stored rows of title 10.
    TQuery* modalidades() {
        if (rows_) return rows_;
        auto* update = new TUpdateSQL(app_);
        update->InsertSQL.SetText(
            "INSERT INTO VESKA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR,"
            " VALOR, CODIGO_BANCO_MODALIDADE, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, CODIGO_COMPENSACAO,"
            " TIPO_CHAVE, CHAVE_PIX) VALUES (:ID_TITULO_PAGAR_MODALIDADE, :SEQUENCIAL_TITULO_PAGAR, :VALOR,"
            " :CODIGO_BANCO_MODALIDADE, :MODALIDADE_PAGAMENTO, :DESCRICAO_MODALIDADE, :CODIGO_COMPENSACAO,"
            " :TIPO_CHAVE, :CHAVE_PIX)");
        update->ModifySQL.SetText(
            "UPDATE VESKA_FIN.TITULO_PAGAR_MODALIDADE SET MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO,"
            " CODIGO_COMPENSACAO = :CODIGO_COMPENSACAO, TIPO_CHAVE = :TIPO_CHAVE, CHAVE_PIX = :CHAVE_PIX"
            " WHERE ID_TITULO_PAGAR_MODALIDADE = :OLD_ID_TITULO_PAGAR_MODALIDADE");
        rows_ = new TQuery(app_);
        rows_->DatabaseName = "Data_Base";
        rows_->SQL.SetText(
            "SELECT M.*, B.NOME AS BANCO_MODALIDADE, B.LEIAUTE_PAGFOR, C.NOME AS BANCO_CREDITO,"
            "       P.CODIGO AS CODIGO_PARAMETRO_PAG_INSS, SUBSTR(P.DESCRICAO, 1, 250) AS DESCRICAO_PARAMETRO_PAG_INSS,"
            "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 1, 12) AS LINHA_DIGITAVEL_BLOCO1,"
            "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 13, 12) AS LINHA_DIGITAVEL_BLOCO2,"
            "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 25, 12) AS LINHA_DIGITAVEL_BLOCO3,"
            "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 37, 12) AS LINHA_DIGITAVEL_BLOCO4"
            "  FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE M"
            "  LEFT JOIN VESKA_FIN.BANCO B ON B.CODIGO_BANCO = M.CODIGO_BANCO_MODALIDADE"
            "  LEFT JOIN VESKA_FIN.BANCO C ON C.CODIGO_BANCO = M.CODIGO_BANCO_FORNECEDOR"
            "  LEFT JOIN VESKA_RH.PARAMETRO_PAGAMENTO_INSS P"
            "         ON P.ID_PARAMETRO_PAGAMENTO_INSS = M.ID_PARAMETRO_PAGAMENTO_INSS"
            " WHERE M.SEQUENCIAL_TITULO_PAGAR = 10 ORDER BY M.ID_TITULO_PAGAR_MODALIDADE");
        rows_->CachedUpdates = true;
        rows_->UpdateObject = update;
        rows_->Open();
        return rows_;
    }

    // More banks of the registry, by code and name (without electronic payments).
    void add_banks(std::initializer_list<std::pair<int, const char*>> banks) {
        for (const auto& [code, name] : banks)
            connection->execute("INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (:1, :2)",
                                {Variant(code), Variant(name)});
    }

    // A stored modality of title 10.
    void modalidade(int id, int banco, const std::string& kind, const std::string& extra_columns = "",
                    const std::string& extra_values = "") {
        fixtures::registered_bank(*connection, banco);
        connection->execute("INSERT INTO VESKA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE,"
                            " SEQUENCIAL_TITULO_PAGAR, VALOR, CODIGO_BANCO_MODALIDADE, MODALIDADE_PAGAMENTO" +
                                extra_columns + ") VALUES (:1, 10, 100, :2, :3" + extra_values + ")",
                            {Variant(id), Variant(banco), Variant(kind)});
        next_modalidade_ = std::max(next_modalidade_, id);
    }

    TF_Titulo_Pagar_Detalhe_Modalidade& editor() {
        if (!editor_) {
            editor_ = ui::create<TF_Titulo_Pagar_Detalhe_Modalidade>(app_);
            editor_->set_title_row(title_);
        }
        return *editor_;
    }

    // Opens the editor on a new row (`prepare` fills it before the show, as a caller's
    // defaults do) and plays `person` while it is shown; the editor is left with Sair.
    void nova(std::function<void(TDataSet&)> prepare, std::function<void(TF_Titulo_Pagar_Detalhe_Modalidade&)> person) {
        TQuery* q = modalidades();
        q->OnNewRecord = [this, prepare](TDataSet* d) {
            d->FieldByName("ID_TITULO_PAGAR_MODALIDADE")->SetAsInteger(++next_modalidade_);
            d->FieldByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(10);
            if (prepare) prepare(*d);
        };
        script_.expect_modal("F_Titulo_Pagar_Detalhe_Modalidade", [&](TForm&) {
            person(editor());
            leave();
        });
        editor().NovoRegistro(q);
    }

    // Bar-code types of two slip banks: 33 has a default type (7) and another (8); 341 has only
    // a type that is not its default (9).
    void add_slip_bank_types() {
        connection->execute_script(R"(
            INSERT INTO VESKA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)
                 VALUES (7, 33, 'Santander padrão', 1);
            INSERT INTO VESKA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)
                 VALUES (8, 33, 'Santander outro', 0);
            INSERT INTO VESKA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)
                 VALUES (9, 341, 'Itaú outro', 0);
        )");
    }

    // A slip bank typed on a collection page over the types of `add_slip_bank_types`: its name,
    // and the type defaulted only when the bank is new.
    struct NewSlipBankCase {
        const char* name;
        int shown;  // the slip bank when the editor shows the row
        int type;
        const char* typed;
        const char* bank_label;
        int type_after;
        const char* type_label;
    };
    static constexpr NewSlipBankCase kNewSlipBankCases[] = {
        {"the same bank keeps the type", 33, 8, "33", "Santander", 8, "Santander outro"},
        {"another bank brings its default", 341, 9, "033", "Santander", 7, "Santander padrão"},
        {"another bank without a default keeps the type", 33, 9, "341", "Itaú", 9, "Itaú outro"},
    };

    // A new row of `bank` and `kind` (then whatever `more` fills, when given), played by `person`.
    void nova_row(int bank, const char* kind, std::function<void(TDataSet&)> more,
                  std::function<void(TF_Titulo_Pagar_Detalhe_Modalidade&)> person) {
        nova(
            [&](TDataSet& d) {
                d.FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(bank);
                d.FieldByName("MODALIDADE_PAGAMENTO")->SetAsString(kind);
                if (more) more(d);
            },
            person);
    }

    // Opens the editor on the stored row `id` for a change.
    void altera(int id, std::function<void(TF_Titulo_Pagar_Detalhe_Modalidade&)> person) {
        TQuery* q = modalidades();
        ASSERT_TRUE(q->Locate("ID_TITULO_PAGAR_MODALIDADE", Variant(id)));
        script_.expect_modal("F_Titulo_Pagar_Detalhe_Modalidade", [&](TForm&) {
            person(editor());
            leave();
        });
        editor().AlteraRegistro(q);
    }

    // Leaves the editor without saving what is still pending.
    void leave() {
        if (editor().ModalResult() != mrNone) return;
        TDataSet* d = editor().MainTable;
        if (d->State() == dsInsert || d->State() == dsEdit) d->Cancel();
        editor().SetModalResult(mrCancel);
    }

    // A row of the field map of bar-code type `type`: the column takes `length` characters from
    // `position` of the bar code (layout 0) or of the typeable line (1), in the map's `order`.
    // The grid shows `description` (the column's name when empty). A type not yet there is made
    // a type of bank 341.
    void map_row(int type, int layout, int order, const std::string& column, int position, int length,
                 const std::string& description = "") {
        connection->execute("INSERT INTO VESKA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO) SELECT :1, 341,"
                            " 'Tipo ' || :1 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM VESKA_FIN.TIPO_CODBAR"
                            " WHERE ID_TIPO_CODBAR = :1)",
                            {Variant(type)});
        connection->execute("INSERT INTO VESKA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, TIPO,"
                            " ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO)"
                            " VALUES (VESKA_FIN.SQ_CONFIG_BOLETO.NEXTVAL, :1, :2, :3, :4, :5, :6, :7)",
                            {Variant(type), Variant(layout), Variant(order), Variant(column),
                             Variant(description.empty() ? column : description), Variant(position), Variant(length)});
    }

    static std::string col(TF_Titulo_Pagar_Detalhe_Modalidade& e, const char* name) {
        return e.MainTable->FieldByName(name)->AsString();
    }
    // The bank pages whose tab shows.
    static std::vector<std::string> bank_tabs(TF_Titulo_Pagar_Detalhe_Modalidade& e) {
        std::vector<std::string> out;
        for (int i = 0; i < e.PageControl1->PageCount(); ++i)
            if (e.PageControl1->Pages(i)->TabVisible()) out.push_back(e.PageControl1->Pages(i)->Name);
        return out;
    }
    // The tabs of an inner page control that show.
    static std::vector<std::string> tabs(TF_Titulo_Pagar_Detalhe_Modalidade& e, const char* control) {
        std::vector<std::string> out;
        auto* pc = e.Control<TPageControl>(control);
        for (int i = 0; i < pc->PageCount(); ++i)
            if (pc->Pages(i)->TabVisible()) out.push_back(pc->Pages(i)->Name);
        return out;
    }

    TQuery* title_ = nullptr;
    TQuery* rows_ = nullptr;
    TF_Titulo_Pagar_Detalhe_Modalidade* editor_ = nullptr;
    int next_modalidade_ = 0;
};
