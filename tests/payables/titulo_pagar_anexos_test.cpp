#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "payables/attachments/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "payables/attachments/U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"
#include "payables/attachments/attachment_file.h"
#include "payables_fixture.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "tests/ui/temp_folder.h"

namespace {

std::string le(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Sets an environment variable for the test's life.
class Ambiente {
public:
    Ambiente(const char* nome, const std::string& valor) : nome_(nome) {
        if (const char* v = std::getenv(nome)) antes_ = v;
        ::setenv(nome, valor.c_str(), 1);
    }
    ~Ambiente() {
        if (antes_) ::setenv(nome_, antes_->c_str(), 1);
        else ::unsetenv(nome_);
    }

private:
    const char* nome_;
    std::optional<std::string> antes_;
};

// The tab "Anexos" on the list's current title in edit. The prints folder and the desktop's
// opener are the test's own: the opener writes down each call's arguments, one call a line.
class TituloPagarAnexos : public PayablesTest {
protected:
    TituloPagarAnexos()
        : impressos("VESKA_PRINT_DIR", pasta.at("prints")),
          caminho("PATH", pasta.at("bin") + ":" + std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin")) {
        const std::string opener = pasta.write("bin/xdg-open", "#!/bin/sh\necho \"$#|$1\" >> '" + pasta.at("aberto.log") + "'\n");
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        chave = titulo({.numero_titulo = "AX-1", .data_vencimento = kHoje + 20});
        abre_lista();
        d = lista->Detalhe;
        t = lista->Q_TituloPagar;
        EXPECT_TRUE(localiza("AX-1"));
        d->MainTable = t;
        t->Edit();
        d->AbreAnexos();
    }
    ~TituloPagarAnexos() override {
        if (t->State() != dsBrowse) t->Cancel();
    }
    TF_Titulo_Pagar_Detalhe_Anexos& editor(TForm& f) { return dynamic_cast<TF_Titulo_Pagar_Detalhe_Anexos&>(f); }
    // The person in the editor: chooses a file (or not), types a description (or not) and saves.
    void edita(std::optional<std::string> arquivo, const std::string& descricao) {
        script_.expect_modal("F_Titulo_Pagar_Detalhe_Anexos", [=, this](TForm& f) {
            auto& e = editor(f);
            if (arquivo) {
                script_.expect_file_dialog(*arquivo, [](const ui::FileDialogRequest& r) { EXPECT_EQ(r.filter, "*.*"); });
                ui::click(*e.B_Anexo);
            }
            if (!descricao.empty()) d->Q_TituloPagarAnexos->FieldByName("DESCRICAO")->SetAsString(descricao);
            ui::click(*e.B_Grava);
        });
    }
    // Stored rows: "name|description|bytes".
    std::vector<std::string> guardados() {
        std::vector<std::string> out;
        for (const auto& r : connection->query("SELECT NOME_ARQUIVO, DESCRICAO, ARQUIVO FROM VESKA_FIN.TITULO_PAGAR_ANEXOS"
                                               " ORDER BY ID_TITULO_PAGAR_ANEXOS"))
            out.push_back(r.at(0).AsString() + "|" + r.at(1).AsString() + "|" + r.at(2).AsString());
        return out;
    }
    void anexo(int id, int64_t dono, const std::string& nome, const std::string& bytes, const char* tabela = "FIN") {
        if (std::string(tabela) == "FIN")
            connection->execute("INSERT INTO VESKA_FIN.TITULO_PAGAR_ANEXOS VALUES (:1, :2, 'd', :3, :4)",
                                {Variant(id), Variant::FromInt64(dono), Variant(nome), Variant(bytes)});
        else
            connection->execute("INSERT INTO VESKA_MAT.NOTA_ENTRADA_ANEXOS VALUES (:1, :2, 'd', :3, :4)",
                                {Variant(id), Variant::FromInt64(dono), Variant(nome), Variant(bytes)});
    }
    // The lines the opener wrote, waiting (a bounded while) for `n` of them.
    std::vector<std::string> aberturas(size_t n) {
        std::vector<std::string> linhas;
        for (int i = 0; i < 400; ++i) {
            linhas.clear();
            std::ifstream in(pasta.at("aberto.log"));
            for (std::string l; std::getline(in, l);) linhas.push_back(l);
            if (linhas.size() >= n) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return linhas;
    }
    std::string copia(const std::string& nome) { return pasta.at("prints/anexos/" + nome); }

    TempFolder pasta;
    Ambiente impressos, caminho;
    int64_t chave = 0;
    TF_Titulo_Pagar_Detalhe* d = nullptr;
    TQuery* t = nullptr;
};

TEST_F(TituloPagarAnexos, AnAttachmentNeedsAFileAndADescriptionAndKeepsTheFilesBytes) {
    const std::string bytes("PDF\0\xff\x01 fim", 10);
    const std::string nota = pasta.write("docs/nota fiscal.pdf", bytes);
    EXPECT_FALSE(d->B_ModificaAnexos->Enabled());
    EXPECT_FALSE(d->B_ExcluiAnexos->Enabled());
    struct Caso {
        std::optional<std::string> arquivo;
        std::string descricao;
        const char* recusa;
    };
    const Caso casos[] = {
        {std::nullopt, "Nota", "OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique."},
        {nota, "", "OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique."},
    };
    for (const Caso& c : casos) {
        script_.expect_modal("F_Titulo_Pagar_Detalhe_Anexos", [&](TForm& f) {
            auto& e = editor(f);
            if (c.arquivo) {
                script_.expect_file_dialog(*c.arquivo);
                ui::click(*e.B_Anexo);
            }
            if (!c.descricao.empty()) d->Q_TituloPagarAnexos->FieldByName("DESCRICAO")->SetAsString(c.descricao);
            script_.expect_dialog(c.recusa, mtError, mrOk);
            EXPECT_THROW(e.B_GravaClick(e.B_Grava), EAbort);
            EXPECT_EQ(d->Q_TituloPagarAnexos->State(), dsInsert);
            script_.expect_dialog("Dados alterados. Deseja gravar o registro?", mtConfirmation, mrNo);
            f.SetModalResult(mrCancel);
        });
        d->B_AdicionaAnexosClick(d->B_AdicionaAnexos);
    }
    // A file that is gone by the time of the save: the error reaches the save, nothing is stored,
    // and the choice is kept for the next save of the row.
    const std::string sumido = pasta.write("docs/sumido.txt", "x");
    script_.expect_modal("F_Titulo_Pagar_Detalhe_Anexos", [&](TForm& f) {
        auto& e = editor(f);
        script_.expect_file_dialog(sumido);
        ui::click(*e.B_Anexo);
        d->Q_TituloPagarAnexos->FieldByName("DESCRICAO")->SetAsString("Contrato");
        std::filesystem::rename(sumido, sumido + ".fora");
        EXPECT_THROW(e.B_GravaClick(e.B_Grava), EInOutError);
        EXPECT_TRUE(guardados().empty());
        EXPECT_EQ(e.ArquivoAnexado(), sumido);
        std::filesystem::rename(sumido + ".fora", sumido);
        ui::click(*e.B_Grava);
    });
    d->B_AdicionaAnexosClick(d->B_AdicionaAnexos);
    edita(nota, "Nota de março");
    d->B_AdicionaAnexosClick(d->B_AdicionaAnexos);
    EXPECT_EQ(guardados(), (std::vector<std::string>{"sumido.txt|Contrato|x", "nota fiscal.pdf|Nota de março|" + bytes}));
    EXPECT_EQ(d->Q_TituloPagarAnexos->RecordCount(), 2);
    EXPECT_TRUE(d->B_ModificaAnexos->Enabled());
    EXPECT_EQ(t->State(), dsEdit);
}

// A title opened only to be looked at takes an attachment and gives it up; the title itself is
// neither put into edit nor saved for it.
TEST_F(TituloPagarAnexos, ATitleOpenedForViewingTakesAndGivesUpAttachments) {
    t->Cancel();
    d->AtivaOuDesativa = false;
    const std::string nota = pasta.write("docs/recibo.pdf", "PDF");
    d->tabAnexosShow(d->tabAnexos);
    ASSERT_TRUE(d->B_AdicionaAnexos->Enabled());
    connection->clear_trace();
    edita(nota, "Recibo assinado");
    d->B_AdicionaAnexosClick(d->B_AdicionaAnexos);
    EXPECT_EQ(guardados(), std::vector<std::string>{"recibo.pdf|Recibo assinado|PDF"});
    EXPECT_EQ(t->State(), dsBrowse);
    EXPECT_FALSE(t->UpdatesPending());
    ASSERT_TRUE(d->B_ExcluiAnexos->Enabled());
    script_.expect_dialog("Deseja excluir registro?", mtConfirmation, mrYes);
    d->B_ExcluiAnexosClick(d->B_ExcluiAnexos);
    EXPECT_TRUE(guardados().empty());
    EXPECT_EQ(t->State(), dsBrowse);
    for (const std::string& s : connection->trace()) EXPECT_EQ(s.find("TITULO_PAGAR SET"), std::string::npos) << s;
}

// A file whose name is longer than the 250 characters NOME_ARQUIVO holds is refused at the
// choice, naming the field; nothing of it is taken. The longest name held is taken whole.
TEST_F(TituloPagarAnexos, AFileNameLongerThanItsColumnIsRefusedAtTheChoice) {
    const std::string longo = pasta.write("docs/" + std::string(247, 'n') + ".pdf", "x");
    const std::string cabe = pasta.write("docs/" + std::string(246, 'c') + ".pdf", "y");
    script_.expect_modal("F_Titulo_Pagar_Detalhe_Anexos", [&](TForm& f) {
        auto& e = editor(f);
        script_.expect_file_dialog(longo);
        script_.expect_dialog("O nome do arquivo escolhido tem 251 caracteres; o campo Arquivo aceita no máximo 250. "
                              "Renomeie o arquivo e escolha-o novamente.",
                              mtError, mrOk);
        ui::click(*e.B_Anexo);
        EXPECT_TRUE(d->Q_TituloPagarAnexos->FieldByName("NOME_ARQUIVO")->IsNull());
        EXPECT_EQ(e.ArquivoAnexado(), "");
        script_.expect_file_dialog(cabe);
        ui::click(*e.B_Anexo);
        d->Q_TituloPagarAnexos->FieldByName("DESCRICAO")->SetAsString("Longo");
        ui::click(*e.B_Grava);
    });
    d->B_AdicionaAnexosClick(d->B_AdicionaAnexos);
    EXPECT_EQ(guardados(), (std::vector<std::string>{std::string(246, 'c') + ".pdf|Longo|y"}));
}

TEST_F(TituloPagarAnexos, ModifyingKeepsTheBytesUnlessAnotherFileIsChosenAndDeletingAsksFirst) {
    anexo(1, chave, "antigo.txt", "velho");
    d->AbreAnexos();
    edita(std::nullopt, "Só a descrição");
    d->B_ModificaAnexosClick(d->B_ModificaAnexos);
    EXPECT_EQ(guardados(), std::vector<std::string>{"antigo.txt|Só a descrição|velho"});
    const std::string novo = pasta.write("novo.csv", "a;b");
    edita(novo, "");
    d->B_ModificaAnexosClick(d->B_ModificaAnexos);
    EXPECT_EQ(guardados(), std::vector<std::string>{"novo.csv|Só a descrição|a;b"});

    script_.expect_dialog("Deseja excluir registro?", mtConfirmation, mrNo);
    d->B_ExcluiAnexosClick(d->B_ExcluiAnexos);
    EXPECT_EQ(guardados().size(), 1u);
    script_.expect_dialog("Deseja excluir registro?", mtConfirmation, mrYes);
    d->B_ExcluiAnexosClick(d->B_ExcluiAnexos);
    EXPECT_TRUE(guardados().empty());
    EXPECT_FALSE(d->B_ExcluiAnexos->Enabled());
}

TEST_F(TituloPagarAnexos, OpeningWritesACopyUnderTheBareNameAndHandsItToTheOpenerAsOneArgument) {
    const int64_t outro = titulo({.numero_titulo = "AX-2"});
    anexo(1, chave, "C:\\Digitalizados\\recibo.pdf", "primeiro");
    anexo(2, outro, "recibo.pdf", "segundo");
    anexo(3, chave, "../../fora de lugar.txt", "");
    anexo(4, chave, "..", "sem nome");
    struct Caso {
        int id;
        std::string copia;
        std::string bytes;
    };
    const Caso casos[] = {
        {1, "recibo.pdf", "primeiro"},
        {2, "recibo.pdf", "segundo"},  // the same name: the copy of the first is replaced
        {3, "fora de lugar.txt", ""},  // a folder part is dropped; an empty file is still opened
        {4, "anexo", "sem nome"},
    };
    std::vector<std::string> esperadas;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        connection->execute("UPDATE VESKA_FIN.TITULO_PAGAR_ANEXOS SET SEQUENCIAL_TITULO_PAGAR = :1"
                            " WHERE ID_TITULO_PAGAR_ANEXOS = :2",
                            {Variant::FromInt64(chave), Variant(c.id)});
        d->AbreAnexos();
        ASSERT_TRUE(d->Q_TituloPagarAnexos->Locate("ID_TITULO_PAGAR_ANEXOS", Variant(c.id)));
        d->cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(d->cxGridAnexosDBTV);
        EXPECT_EQ(le(copia(c.copia)), c.bytes);
        esperadas.push_back("1|" + copia(c.copia));
        EXPECT_EQ(aberturas(esperadas.size()), esperadas);
    }
    struct stat st {};
    ASSERT_EQ(::stat(pasta.at("prints/anexos").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // Without an opener the person is told, after the copy was written.
    Ambiente sem_opener("PATH", pasta.at("vazio"));
    EXPECT_THROW(d->cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(d->cxGridAnexosDBTV), EInOutError);
}

TEST_F(TituloPagarAnexos, AClickOnTheFileNameOpensItAndTheFolderMustBeTheUsersAlone) {
    anexo(1, chave, "recibo.pdf", "bytes");
    // 250 characters, the most the column holds, and more bytes than a file name may have.
    std::string longo;
    for (int i = 0; i < 240; ++i) longo += "ç";
    anexo(2, chave, longo + "ção.tar.gz", "longo");
    d->AbreAnexos();
    TcxGridDBTableView& v = *d->cxGridAnexosDBTV;
    TcxGridDBColumn& arquivo = *v.GetColumnByFieldName("NOME_ARQUIVO");
    EXPECT_EQ(arquivo.Properties.Kind, ckHyperLink);
    EXPECT_EQ(v.GetColumnByFieldName("DESCRICAO")->Properties.Kind, ckText);
    EXPECT_THROW(v.StartClick(0, *v.GetColumnByFieldName("DESCRICAO")), EInvalidOperation);
    // The second row's link: its row is focused and its file opened; the name too long for the
    // file system is shortened, its extension kept.
    v.StartClick(1, arquivo);
    EXPECT_EQ(d->Q_TituloPagarAnexos->FieldByName("ID_TITULO_PAGAR_ANEXOS")->AsInteger(), 2);
    const std::string curto = longo.substr(0, 252) + ".gz";
    EXPECT_EQ(le(copia(curto)), "longo");
    EXPECT_EQ(aberturas(1), std::vector<std::string>{"1|" + copia(curto)});
    // A name cut inside a character keeps the whole character out.
    EXPECT_EQ(payables::nome_anexo("ab\xc3\xa7\xc3\xa3o.gz", 8), "ab\xc3\xa7.gz");

    // A folder open to others, one of another kind and a link in its place are refused, in
    // Portuguese, and nothing is opened.
    const std::string anexos = pasta.at("prints/anexos");
    auto recusa = [&](const std::string& motivo) {
        try {
            v.StartClick(0, arquivo);
            ADD_FAILURE() << "opened through " << motivo;
        } catch (const EInOutError& e) {
            EXPECT_NE(e.Message.find(motivo), std::string::npos) << e.Message;
        }
        EXPECT_EQ(aberturas(1).size(), 1u);
    };
    std::filesystem::permissions(anexos, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                             std::filesystem::perms::group_exec);
    recusa("está aberta a outros usuários");
    std::filesystem::remove_all(anexos);
    const std::string outro = pasta.at("outro lugar");
    std::filesystem::create_directories(outro);
    std::filesystem::permissions(outro, std::filesystem::perms::owner_all);
    std::filesystem::create_directory_symlink(outro, anexos);
    recusa("é um link para outro lugar");
    EXPECT_TRUE(std::filesystem::is_empty(outro));
    // A link in the copy's own place is refused in Portuguese too.
    std::filesystem::remove(anexos);
    std::filesystem::create_directory(anexos);
    std::filesystem::permissions(anexos, std::filesystem::perms::owner_all);
    std::filesystem::create_symlink(outro + "/alvo", anexos + "/recibo.pdf");
    recusa("\": há um link para outro lugar no caminho do arquivo");
    EXPECT_TRUE(std::filesystem::is_empty(outro));
}

TEST_F(TituloPagarAnexos, TheInvoiceViewerListsTheInvoicesAndItsTitlesFilesAndOpensEachFromItsOwnTable) {
    // Invoice 70: its own file, title T (linked by its invoice key and by the due dates, and
    // paid through a settlement of the invoice) and title S (linked by its key only).
    connection->execute("INSERT INTO VESKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, VALOR_TOTAL) VALUES (70, 10)");
    const int64_t s = titulo({.numero_titulo = "S-9"});
    connection->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 70");
    anexo(1, 70, "da nota.xml", "nota", "MAT");
    anexo(1, chave, "do titulo.pdf", "titulo");
    anexo(2, s, "so pela chave.pdf", "s");
    auto lista_viewer = [&](std::vector<std::string> esperadas, bool abrir = false) {
        d->Q_NotaEntrada->Close();
        // The invoices of the list's current title, the one with the due dates.
        ASSERT_TRUE(lista->Q_TituloPagar->Locate("SEQUENCIAL_TITULO_PAGAR", Variant::FromInt64(chave)));
        d->Q_NotaEntrada->Open();
        ASSERT_TRUE(d->B_AnexosNotaEntrada->Enabled());
        script_.expect_modal("F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada", [=, this](TForm& f) {
            auto& v = dynamic_cast<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada&>(f);
            std::vector<std::string> vistas;
            TQuery* q = v.Q_NotaEntradaAnexos;
            for (q->First(); !q->Eof(); q->Next())
                vistas.push_back(q->FieldByName("ORIGEM")->AsString() + ":" + q->FieldByName("NOME_ARQUIVO")->AsString());
            std::sort(vistas.begin(), vistas.end());
            EXPECT_EQ(vistas, esperadas);
            if (abrir) {
                for (const char* tipo : {"N", "T"}) {
                    ASSERT_TRUE(q->Locate("TIPO", Variant(tipo)));
                    v.cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(v.cxGridAnexosDBTV);
                }
                EXPECT_EQ(le(copia("da nota.xml")), "nota");
                EXPECT_EQ(le(copia("do titulo.pdf")), "titulo");
            }
            f.Close();
        });
        d->B_AnexosNotaEntradaClick(d->B_AnexosNotaEntrada);
    };
    lista_viewer({"Nota Entrada:da nota.xml", "Título - AX-1:do titulo.pdf", "Título - S-9:so pela chave.pdf"}, true);
    // Once the invoice has due dates, only the titles they list; a settlement of the invoice
    // lists its titles once more.
    connection->execute("INSERT INTO VESKA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR)"
                        " VALUES (70, :1)",
                        {Variant::FromInt64(chave)});
    connection->execute("INSERT INTO VESKA_PEC.ACERTO (ID_ACERTO) VALUES (5)");
    connection->execute("INSERT INTO VESKA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA) VALUES (5, 70)");
    connection->execute("INSERT INTO VESKA_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO, SEQUENCIAL_TITULO_PAGAR) VALUES (5, :1)",
                        {Variant::FromInt64(chave)});
    lista_viewer({"Nota Entrada:da nota.xml", "Título - AX-1:do titulo.pdf", "Título - AX-1:do titulo.pdf"});

    connection->execute("DELETE FROM VESKA_MAT.NOTA_ENTRADA_ANEXOS");
    connection->execute("DELETE FROM VESKA_FIN.TITULO_PAGAR_ANEXOS");
    script_.expect_dialog("ATENÇÃO! A Nota Fiscal selecionada não possue anexos.", mtWarning, mrOk);
    d->B_AnexosNotaEntradaClick(d->B_AnexosNotaEntrada);
}

}  // namespace
