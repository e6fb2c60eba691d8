/*
 * Adds cost rows and an attachment to the demo title NF 1041, writing through the caller's
 * connection and leaving commit or rollback to the caller. Cost objects and commitments come
 * first, then the links between them and the employee, and last the title's own cost row and
 * attachment, which use the key read at the start.
 */
#include "host/demo/DemoCosts.h"
#include "host/demo/DemoSecondCompany.h"

#include <utility>

#include "platform/core/Exceptions.h"
#include "platform/core/Variant.h"
#include "platform/db/Connection.h"

namespace host::demo {

// Throws when NF 1041 is absent, before anything is written here.
void add_demo_costs_and_attachment(db::Connection& c) {
    auto titulo = c.query("SELECT SEQUENCIAL_TITULO_PAGAR, VALOR FROM VESKA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'NF 1041'");
    if (titulo.empty()) throw Exception("o título NF 1041 da demonstração não foi encontrado");
    const Variant chave = titulo[0].at(0);
    // There is no WHERE: every employee row gets code 1, among them the one add_payables_setup
    // wrote without a code. The cost-object grants below refer to that code.
    c.execute("UPDATE VESKA_RH.FUNCIONARIO SET CODIGO_FUNCIONARIO = 1, PERMITE_EXCLUIR_DISTRIB_FIN = 1");
    c.execute("INSERT INTO VESKA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'Despesas', 'D')");
    for (int objeto : {7, 8})
        c.execute("INSERT INTO VESKA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO) VALUES (:1, :2)",
                  {Variant(objeto), Variant(objeto == 7 ? "Administrativo" : "Comercial")});
    // Each company its own commitments (1 and 2 of the first, 3 and 4 of the second), carrying
    // the cost objects: the clerk of either company distributes a cost.
    for (const int empresa : {1, kSegundaEmpresa}) {
        const int despesas = empresa == 1 ? 1 : 3, fretes = despesas + 1;
        for (auto [empenho, descricao] : {std::pair{despesas, "Despesas"}, {fretes, "Fretes"}})
            c.execute("INSERT INTO VESKA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_EMPRESA, CODIGO_GRUPO_EMPENHO)"
                      " VALUES (:1, :2, :3, 1)",
                      {Variant(empenho), Variant(descricao), Variant(empresa)});
        // Expenses carry both objects and freight only 8: company 1 gets the pairs 1-7, 1-8 and
        // 2-8, the second company 3-7, 3-8 and 4-8.
        for (auto [empenho, objeto] : {std::pair{despesas, 7}, {despesas, 8}, {fretes, 8}})
            c.execute("INSERT INTO VESKA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO)"
                      " VALUES (:1, :2, :3)",
                      {Variant(empenho), Variant(empresa), Variant(objeto)});
    }
    for (int objeto : {7, 8})
        c.execute("INSERT INTO VESKA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) VALUES (:1, 1)",
                  {Variant(objeto)});
    // One row takes the title's whole VALOR, so nothing is left to distribute.
    c.execute("INSERT INTO VESKA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO,"
              " CODIGO_OBJETO_CUSTO, VALOR) VALUES (VESKA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :1, 1, 7, :2)",
              {chave, titulo[0].at(1)});
    // The 1.250,00 in the text agrees with the title's 125000 cents in kTitles; change them
    // together.
    c.execute("INSERT INTO VESKA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO,"
              " NOME_ARQUIVO, ARQUIVO) VALUES (VESKA_FIN.SQ_TITULO_PAGAR_ANEXOS.NEXTVAL, :1, 'Nota fiscal digitalizada',"
              " 'nota-fiscal-1041.txt', :2)",
              {chave, Variant(std::string("Nota fiscal 1041\r\nServicos de manutencao: 1.250,00\r\n"))});
}

}  // namespace host::demo
