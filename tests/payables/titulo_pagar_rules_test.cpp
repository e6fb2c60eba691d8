/*
 * Drives the dataset of the payable titles' list against a test database and checks what an insert
 * fills in, what a post or a delete refuses and what reaches the audit log. The constructor opens
 * the list, then a test inserts a valid title, spoils one or more fields and posts it. Dialogs are
 * queued in script_ before the action that raises them, and a refused post ends in EAbort with the
 * row still being inserted or edited. Deletes go through the list's buttons and are judged by
 * counting stored rows.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "payables_fixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Dialogs.h"

namespace {

class TituloPagarRegras : public PayablesTest {
protected:
    // Company 3 gets a collection site of its own, 3, so a test can tell whether a default came
    // from the chosen company's parameter or from the session company's. t belongs to the list and
    // is only borrowed here.
    TituloPagarRegras() {
        connection->execute("UPDATE VESKA_FIN.PARAMETROS SET CODIGO_EMPRESA_LOCAL_TIT_PAGAR = 3 WHERE CODIGO_EMPRESA = 3");
        abre_lista();
        t = lista->Q_TituloPagar;
    }
    TField* f(const char* nome) { return t->FieldByName(nome); }
    // A new title that passes every check.
    void novo_valido() {
        // Company, species, collection site and issue date stay at the defaults that Insert gives.
        // The supplier's name is set along with the code because a post with an empty name is
        // refused.
        t->Insert();
        f("CODIGO_FORNECEDOR")->SetValue(Variant::FromInt64(fornecedor));
        f("RAZAO_SOCIAL_FORNECEDOR")->SetAsString("Fornecedor Exemplo SA");
        f("NUMERO_TITULO")->SetAsString("N-1");
        f("VALOR")->SetAsFloat(1000);
        f("DATA_VENCIMENTO_ORIGINAL")->SetAsDateTime(kHoje + 30);
        f("DATA_VENCIMENTO")->SetAsDateTime(kHoje + 30);
    }
    // Posts and answers the one refusal expected (or none); the dataset must stay inserting on
    // a refusal.
    void posta_esperando(const std::string& mensagem) {
        if (mensagem.empty()) {
            t->Post();
            return;
        }
        // The dialog must be queued before Post raises it. The state check below ties this helper
        // to inserted rows: a refused edit stays in dsEdit and would fail it.
        script_.expect_dialog(ui::Containing(mensagem), mrOk);
        EXPECT_THROW(t->Post(), EAbort) << mensagem;
        EXPECT_EQ(t->State(), dsInsert);
    }
    TQuery* t = nullptr;
};

TEST_F(TituloPagarRegras, ANewTitleTakesItsDefaults) {
    // Nothing in this test is posted: each Insert is read and cancelled, so the next one starts
    // afresh with the settings then in force.
    t->Insert();
    EXPECT_GT(f("SEQUENCIAL_TITULO_PAGAR")->AsLargeInt(), 0);
    EXPECT_EQ(f("CODIGO_EMPRESA")->AsInteger(), 1);  // "<Todas>": the session's company
    EXPECT_EQ(f("RAZAO_SOCIAL_EMPRESA")->AsString(), "Empresa Pagadora Ltda");
    EXPECT_EQ(f("CODIGO_EMPRESA_LOCAL")->AsInteger(), 1);
    EXPECT_EQ(f("USUARIO_CRIACAO")->AsString(), "VESKA");
    EXPECT_EQ(f("ORIGEM")->AsString(), "D");
    EXPECT_EQ(f("MODALIDADE_PAGAMENTO")->AsString(), "00");
    EXPECT_EQ(f("CODIGO_ESPECIE")->AsString(), "DUP");
    EXPECT_EQ(f("SEQUENCIAL_ESPECIE_TITULO")->AsLargeInt(), dup);
    EXPECT_EQ(f("DESCRICAO_ESPECIE_TITULO")->AsString(), "Duplicata");
    EXPECT_EQ(f("CODIGO_INDICE")->AsInteger(), 1);
    EXPECT_EQ(f("DESCRICAO_INDICE")->AsString(), "Real");
    EXPECT_EQ(f("TIPO_DESCONTO")->AsString(), "P");
    EXPECT_EQ(f("DESC_TIPO_DESCONTO")->AsString(), "%");
    EXPECT_EQ(f("DATA_EMISSAO")->AsDateTime(), kHoje);
    for (const char* c : {"VALOR", "MULTA", "DESCONTO", "VALOR_FECHAMENTO_CAMBIO"}) EXPECT_EQ(f(c)->AsFloat(), 0) << c;
    t->Cancel();

    // Company 3 chosen: the title is of company 3, its collection site still the session
    // company's parameter.
    lista->Combo_Empresa->SelectText("( 03) Filial Tres Ltda");
    t->Insert();
    EXPECT_EQ(f("CODIGO_EMPRESA")->AsInteger(), 3);
    // The constructor gave company 3 the site 3, so a 1 here cannot come from the chosen company's
    // parameter.
    EXPECT_EQ(f("CODIGO_EMPRESA_LOCAL")->AsInteger(), 1);
    t->Cancel();

    // Without DUP granted, TIT; without any, key 0 and no code.
    connection->execute("DELETE FROM VESKA_FIN.ESPECIE_TITULO_USUARIO WHERE ID_ESPECIE_TITULO = :1", {Variant::FromInt64(dup)});
    // The list is not reopened after the grant is removed, so Insert itself has to notice the
    // change.
    t->Insert();
    EXPECT_EQ(f("CODIGO_ESPECIE")->AsString(), "TIT");
    t->Cancel();
    connection->execute("DELETE FROM VESKA_FIN.ESPECIE_TITULO_USUARIO");
    t->Insert();
    EXPECT_EQ(f("SEQUENCIAL_ESPECIE_TITULO")->AsInteger(), 0);
    EXPECT_TRUE(f("CODIGO_ESPECIE")->IsNull());
    t->Cancel();
}

TEST_F(TituloPagarRegras, TheChecksBeforeAPostRefuseInTheirOrder) {
    // One title wrong in every way: each fix lets the next check speak.
    connection->execute("INSERT INTO VESKA_FIN.PARAMETROS (CODIGO_EMPRESA, DIAS_VENCIMENTO_FUTURO_PAGAR) VALUES (9, 365)");
    connection->execute("INSERT INTO VESKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (9, 'Fora')");
    // The title moves from company 9 to company 1 on the way, so both get 365 days and the due
    // date corrected early stays valid to the end.
    connection->execute("UPDATE VESKA_FIN.PARAMETROS SET DIAS_VENCIMENTO_FUTURO_PAGAR = 365 WHERE CODIGO_EMPRESA = 1");
    connection->execute("INSERT INTO VESKA_FIS.PARAMETRO_CONTABIL (NOME, VALOR_N) VALUES ('p$dias_emissao_titulo_avulso', 5)");
    connection->execute("INSERT INTO VESKA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (1, 'Despesas')");
    connection->execute("INSERT INTO VESKA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR,"
                        " CODIGO_EMPENHO, VALOR) VALUES (1, 999, 1, 10)");
    novo_valido();
    f("RAZAO_SOCIAL_FORNECEDOR")->Clear();
    // Counted from the issue date kHoje - 6 set below, this is 406 days. The correction brings it
    // to exactly 365, which must pass, and the later issue date kHoje - 5 leaves 364.
    f("DATA_VENCIMENTO")->SetAsDateTime(kHoje + 400);
    f("CODIGO_EMPRESA")->SetAsInteger(9);
    f("DESCONTO")->SetAsFloat(10);
    f("DATA_EMISSAO")->SetAsDateTime(kHoje - 6);
    f("CODIGO_EMPRESA_LOCAL")->SetAsInteger(9);  // its horizon is 365 days too
    f("CODIGO_ESPECIE")->SetAsString("XYZ");
    connection->execute("UPDATE VESKA_MAT.FORNECEDOR SET SITUACAO = 'I'");
    // The cost rows of the title, as the detail holds them.
    f("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(999);
    // The horizon check needs cost rows, so the detail's query is opened by hand on 999, the key
    // that both the stored cost row and the title carry.
    lista->Detalhe->Q_Custo_Titulo_Pagar->ParamByName("sequencial")->SetAsInteger(999);
    lista->Detalhe->Q_Custo_Titulo_Pagar->Open();

    struct Passo {
        const char* mensagem;
        std::function<void()> corrige;
    };
    // The order of this list is the order of the checks under test. Each repair mends only its own
    // fault, so a check moved forward or back shows up as a different message. The lambdas run
    // later, each one only after its refusal has been seen.
    const std::vector<Passo> passos = {
        {"Fornecedor inexistente ou inativo!", [&] { f("RAZAO_SOCIAL_FORNECEDOR")->SetAsString("Fornecedor Exemplo SA"); }},
        {"Data vencimento maior que 365 dias!", [&] { f("DATA_VENCIMENTO")->SetAsDateTime(kHoje - 6 + 365); }},
        {"ATENÇÃO: Este fornecedor está inativo !",
         [&] { connection->execute("UPDATE VESKA_MAT.FORNECEDOR SET SITUACAO = 'A'"); }},
        {"Empresa não permitida para este usuário! ", [&] { f("CODIGO_EMPRESA")->SetAsInteger(1); }},
        {"Local de Cobrança não permitido para este usuário! ", [&] { f("CODIGO_EMPRESA_LOCAL")->SetAsInteger(1); }},
        {"Foi informado Desconto para este Título mas não foi informado a Data Limite do Desconto.",
         [&] { f("DESCONTO")->SetAsFloat(0); }},
        {"Espécie de título não permitida para o usuário!", [&] { f("CODIGO_ESPECIE")->SetAsString("DUP"); }},
        {"Data de Emissão não permitida!", [&] { f("DATA_EMISSAO")->SetAsDateTime(kHoje - 5); }},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.mensagem);
        // The refused row stays in insert state, so the repair reaches the same title and the next
        // Post starts the checks over.
        posta_esperando(p.mensagem);
        p.corrige();
    }
    posta_esperando("");
    EXPECT_EQ(t->State(), dsBrowse);
    // Without cost rows the horizon is not checked: 400 days pass.
    lista->Detalhe->Q_Custo_Titulo_Pagar->Close();
    // The posted title is still among the cached updates; it is dropped so that the next one
    // stands alone.
    t->CancelUpdates();
    novo_valido();
    f("DATA_VENCIMENTO")->SetAsDateTime(kHoje + 400);
    posta_esperando("");
}

TEST_F(TituloPagarRegras, EachCheckBeforeAPostRefusesWithItsText) {
    const int64_t outro = fixtures::add_supplier(*connection, {.razao_social = "Outro"});
    struct Caso {
        const char* mensagem;
        std::function<void()> prepara;
    };
    // QQQ is refused as a species that does not exist, XYZ as one the user may not use. With
    // origin C, DOCUMENTO is read as a registration number: abc fails as a number, while 12 parses
    // and then fails on the company.
    const std::vector<Caso> casos = {
        {"Espécie de título inexistente: \"QQQ\"", [&] { f("CODIGO_ESPECIE")->SetAsString("QQQ"); }},
        {"Espécie de título não permitida para o usuário!", [&] { f("CODIGO_ESPECIE")->SetAsString("XYZ"); }},
        {"ATENÇÃO: Este fornecedor está inativo !",
         [&] { connection->execute("UPDATE VESKA_MAT.FORNECEDOR SET SITUACAO = 'I'"); }},
        {"Local de Cobrança não permitido para este usuário! ", [&] { f("CODIGO_EMPRESA_LOCAL")->SetAsInteger(7); }},
        {"É necessário informar o contrato !", [&] { f("ORIGEM")->SetAsString("T"); }},
        {"A matrícula informada (\"abc\") não é um número!", [&] {
             f("ORIGEM")->SetAsString("C");
             f("DOCUMENTO")->SetAsString("abc");
         }},
        {"A matrícula informada não pertence a mesma empresa do título!", [&] {
             f("ORIGEM")->SetAsString("C");
             f("DOCUMENTO")->SetAsString("12");
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        novo_valido();
        c.prepara();
        posta_esperando(c.mensagem);
        t->Cancel();
        // The supplier's situation is a stored row, which Cancel does not undo. Left inactive, it
        // would spoil the cases that follow.
        connection->execute("UPDATE VESKA_MAT.FORNECEDOR SET SITUACAO = 'A'");
    }
    // A typed abatement is replaced by the abatement occurrences (0 without any).
    novo_valido();
    f("ABATIMENTO")->SetAsFloat(55);
    posta_esperando("");
    EXPECT_EQ(f("ABATIMENTO")->AsFloat(), 0);
    t->CancelUpdates();
    (void)outro;
}

TEST_F(TituloPagarRegras, ThePayeeOfAnApprovedTitleCannotChangeButCanBeCleared) {
    const int64_t payee = fixtures::add_supplier(*connection, {.razao_social = "Favorecido"});
    const int64_t chave = titulo({.numero_titulo = "AP", .data_vencimento = kHoje + 5, .situacao_aprovacao = "A"});
    // The payee goes straight into the table before the search, so the list loads an approved
    // title that already has one and the edit below is a real change.
    connection->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET CODIGO_FAVORECIDO = :1 WHERE SEQUENCIAL_TITULO_PAGAR = :2",
                        {Variant::FromInt64(payee), Variant::FromInt64(chave)});
    ui::click(*lista->B_Pesquisa);
    ASSERT_TRUE(localiza("AP"));
    t->Edit();
    f("CODIGO_FAVORECIDO")->SetValue(Variant::FromInt64(fornecedor));
    script_.expect_dialog(ui::Containing("O Favorecido não pode ser alterado com o Título Aprovado"), mrOk);
    EXPECT_THROW(t->Post(), EAbort);
    // The edit survives the refusal, which lets the payee be cleared in the same row.
    EXPECT_EQ(t->State(), dsEdit);
    f("CODIGO_FAVORECIDO")->Clear();
    t->Post();
    EXPECT_TRUE(f("ID_CONTA_CORRENTE_ENTIDADE")->IsNull());
    t->CancelUpdates();
}

TEST_F(TituloPagarRegras, TheDeleteGuardsRefuseWithTheirTexts) {
    struct Caso {
        const char* origem;
        const char* aprovacao;  // a row of the approval history, or none
        int config;             // APROVACAO_PAGAMENTO
        const char* mensagem;   // nullptr: deleted
    };
    // Origins M and O are refused even with approval switched off. A history row of A, V or R
    // blocks the delete while approval is on, each with its own text, and the same R with approval
    // off lets the title go. The last case shows that approval being on does not block a title
    // without history.
    const Caso casos[] = {
        {"M", nullptr, 0, "Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada"},
        {"O", nullptr, 0, "Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada"},
        {"D", "A", 1, "Atenção! Não é permitido excluir um título já aprovado!"},
        {"D", "V", 1, "Atenção! Não é permitido excluir um título já vistado!"},
        {"D", "R", 1, "Atenção! Não é permitido excluir um título reprovado!"},
        {"D", "R", 0, nullptr},
        {"P", nullptr, 1, nullptr},
    };
    int n = 0;
    for (const Caso& c : casos) {
        // Refused titles stay in the table, so each case needs its own number for localiza to
        // find: DEL1, DEL2 and so on.
        const std::string numero = "DEL" + IntToStr(++n);
        SCOPED_TRACE(numero);
        connection->execute("UPDATE VESKA.CONFIG_VESKA SET APROVACAO_PAGAMENTO = :1", {Variant(c.config)});
        const int64_t chave = titulo({.numero_titulo = numero, .data_vencimento = kHoje + 5, .origem = c.origem});
        if (c.aprovacao) fixtures::add_approval(*connection, chave, c.aprovacao);
        ui::click(*lista->B_Pesquisa);
        ASSERT_TRUE(localiza(numero));
        // The guard speaks only after the user has said yes, so the confirmation is queued first.
        script_.expect_dialog("Deseja excluir registro?", mrYes);
        if (c.mensagem) script_.expect_dialog(ui::Containing(c.mensagem), mrOk);
        ui::click(*lista->B_Exclui);
        const auto linhas = connection->query("SELECT COUNT(*) FROM VESKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :1",
                                              {Variant::FromInt64(chave)});
        EXPECT_EQ(linhas.at(0).at(0).AsInteger(), c.mensagem ? 1 : 0);
        // A refused delete must not linger in the cache, where a later save could still apply it.
        EXPECT_FALSE(lista->Q_TituloPagar->UpdatesPending());
    }
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

// A title deleted from the list takes its own rows with it, in the delete's transaction; a title
// that a payment or a batch item refers to stays whole, and the message names what holds it.
TEST_F(TituloPagarRegras, DeletingATitleDeletesItsOwnRowsUnlessAPaymentOrABatchHoldsIt) {
    // Each of these tables is counted by its SEQUENCIAL_TITULO_PAGAR column. The five and the
    // title's own table make the six counts expected below, so a table added here changes that
    // number too.
    const char* const kProprias[] = {"VESKA_FIN.TITULO_PAGAR_MODALIDADE", "VESKA_FIN.HISTORICO_OCORRENCIA",
                                     "VESKA_FIN.TITULO_PAGAR_ANEXOS", "VESKA_FIN.CUSTO_TITULO_PAGAR",
                                     "VESKA_MAT.VENCIMENTOS_NOTA"};
    // The rows of the title in each of its tables, the title's own last.
    auto linhas = [&](int64_t chave) {
        std::vector<int> out;
        auto conta = [&](const std::string& tabela) {
            out.push_back(connection->query("SELECT COUNT(*) FROM " + tabela + " WHERE SEQUENCIAL_TITULO_PAGAR = :1",
                                            {Variant::FromInt64(chave)})
                              .at(0)
                              .at(0)
                              .AsInteger());
        };
        for (const char* tabela : kProprias) conta(tabela);
        conta("VESKA_FIN.TITULO_PAGAR");
        return out;
    };
    struct Caso {
        const char* numero;
        const char* mensagem;  // nullptr: deleted
    };
    // The messages are compared whole, including the title's number and, for L1, the number of the
    // batch that holds it.
    const Caso casos[] = {
        {"P1", "Atenção! O título P1 não pode ser excluído: há um pagamento registrado para ele."},
        {"L1", "Atenção! O título L1 não pode ser excluído: está no lote de pagamento eletrônico 1."},
        {"X1", nullptr},
    };
    // Each case uses two keys, the odd one for the modality and the even one for the other child
    // rows: 1 and 2, then 3 and 4, then 5 and 6.
    int id = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        const int64_t chave = titulo({.numero_titulo = c.numero, .data_vencimento = kHoje + 5});
        fixtures::add_payable_modality(*connection, chave, {.id = ++id});
        ++id;
        connection->execute("INSERT INTO VESKA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, SEQUENCIAL_TITULO_PAGAR,"
                            " ID_OCORRENCIA_PAGAR) VALUES (:1, :2, 1)",
                            {Variant(id), Variant::FromInt64(chave)});
        connection->execute("INSERT INTO VESKA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR)"
                            " VALUES (:1, :2)",
                            {Variant(id), Variant::FromInt64(chave)});
        connection->execute("INSERT INTO VESKA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR)"
                            " VALUES (:1, :2)",
                            {Variant(id), Variant::FromInt64(chave)});
        connection->execute("INSERT INTO VESKA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR)"
                            " VALUES (:1, :2)",
                            {Variant(id), Variant::FromInt64(chave)});
        // The holding row comes on top of the five child rows, so a refused delete has something
        // to lose.
        if (std::string(c.numero) == "P1") fixtures::add_title_payment(*connection, chave, 100, kHoje - 1);
        if (std::string(c.numero) == "L1") fixtures::add_payment_item(*connection, chave, "");
        ui::click(*lista->B_Pesquisa);
        ASSERT_TRUE(localiza(c.numero));
        script_.expect_dialog("Deseja excluir registro?", mrYes);
        if (c.mensagem) script_.expect_dialog(c.mensagem, mtInformation, mrOk);
        ui::click(*lista->B_Exclui);
        // Six ones after a refusal, six zeros after a delete. A mixture would mean that child rows
        // went although the title stayed.
        EXPECT_EQ(linhas(chave), std::vector<int>(6, c.mensagem ? 1 : 0));
        EXPECT_FALSE(connection->in_transaction());
        EXPECT_FALSE(lista->Q_TituloPagar->UpdatesPending());
    }
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST_F(TituloPagarRegras, TheAuditTextIsWrittenOnlyWhenTheConfigurationAsksAndIsThenEmptied) {
    // 0 must go first: the log table is not emptied between the runs, so the row count equals
    // ativa only in this order.
    for (int ativa : {0, 1}) {
        SCOPED_TRACE(ativa);
        connection->execute("UPDATE VESKA.CONFIG_VESKA SET ATIVA_LOG_AUDITORIA = :1", {Variant(ativa)});
        // The text is passed as a variable and must come back empty in both runs, even when
        // nothing is written; otherwise it would be carried into the next entry.
        std::string log = "Chave: 1; Valor: 10,00";
        lista->Registra_Log_Veska(log, "Alteracao", "F_Titulo_Pagar");
        EXPECT_TRUE(log.empty());
        const auto rows = connection->query("SELECT USUARIO, FORM, ACTION, OBSERVACAO FROM VESKA.LOG_VESKA");
        ASSERT_EQ(rows.size(), static_cast<size_t>(ativa));
        if (ativa) {
            EXPECT_EQ(rows[0][0].AsString(), "VESKA");
            EXPECT_EQ(rows[0][1].AsString(), "F_Titulo_Pagar");
            EXPECT_EQ(rows[0][2].AsString(), "Alteracao");
            EXPECT_EQ(rows[0][3].AsString(), "Chave: 1; Valor: 10,00");
        }
    }
}

TEST_F(TituloPagarRegras, F9SearchesAndEnterInTheGridMovesToTheNextColumn) {
    titulo({.numero_titulo = "K1", .data_vencimento = kHoje + 2});
    // The list opens without this title, so finding it afterwards shows that F9 ran a search.
    ASSERT_FALSE(localiza("K1"));
    ui::press_key(*lista, VK_F9);
    EXPECT_TRUE(localiza("K1"));
    lista->DBGrid1->SetFocus();
    // From the last column there is no next one: Enter must wrap to column 0 and keep the focus in
    // the grid.
    lista->DBGrid1->SetSelectedIndex(lista->DBGrid1->ColumnCount() - 1);
    ui::press_key(*lista, VK_RETURN);
    EXPECT_EQ(lista->DBGrid1->SelectedIndex(), 0);
    EXPECT_EQ(lista->ActiveControl(), lista->DBGrid1);
}

}  // namespace
