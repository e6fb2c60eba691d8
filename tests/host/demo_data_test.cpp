// The demo's data: the slips' bar codes and due-date factors it computes, the payment date it
// picks, and a batch that the host's send-to-bank screen opens as it is.
#include <gtest/gtest.h>

#include "host/SendScreen.h"
#include "host/StoredPackages.h"
#include "host/demo/DemoData.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "tests/host/host_fixture.h"

namespace {

using host::demo::slip_bar_code;
using host::demo::slip_due_factor;

TEST(DemoData, SlipBarCodeCarriesItsModulo11CheckDigit) {
    const std::string free_field = "0500940144816060680935031";
    // A published example of bank 1, and amounts whose remainder gives 11 and 10: digit 1.
    EXPECT_EQ(slip_bar_code(1, 3737, 100, free_field), "00193373700000001000500940144816060680935031");
    EXPECT_EQ(slip_bar_code(1, 3737, 101, free_field).substr(4, 1), "1");
    EXPECT_EQ(slip_bar_code(1, 3737, 105, free_field).substr(4, 1), "1");
    EXPECT_THROW(slip_bar_code(1, 3737, 100, "123"), Exception);
    EXPECT_THROW(slip_bar_code(1, 3737, 100000000000, free_field), Exception);  // 11 digits of amount
}

TEST(DemoData, DueFactorRestartsAt1000) {
    const std::pair<TDateTime, int> cases[] = {
        {EncodeDate(2000, 7, 3), 1000},  {EncodeDate(2025, 2, 21), 9999}, {EncodeDate(2025, 2, 22), 1000},
        {EncodeDate(2025, 2, 23), 1001}, {EncodeDate(2049, 10, 12), 9998},
    };
    for (const auto& [date, factor] : cases) EXPECT_EQ(slip_due_factor(date), factor) << DateToStr(date);
    EXPECT_THROW(slip_due_factor(EncodeDate(1997, 10, 6)), Exception);
}

TEST(DemoData, PaymentDateIsThreeDaysAheadOnAWeekday) {
    const std::pair<TDateTime, TDateTime> cases[] = {
        {EncodeDate(2026, 3, 9), EncodeDate(2026, 3, 12)},   // Monday: Thursday
        {EncodeDate(2026, 3, 11), EncodeDate(2026, 3, 16)},  // Wednesday: Saturday, so Monday
        {EncodeDate(2026, 3, 12), EncodeDate(2026, 3, 16)},  // Thursday: Sunday, so Monday
        {EncodeDate(2026, 3, 13) + 0.75, EncodeDate(2026, 3, 16)},  // Friday evening: Monday
    };
    for (const auto& [today, paid] : cases) EXPECT_EQ(host::demo::demo_payment_date(today), paid) << DateToStr(today);
}

TEST(DemoData, InstallsABatchTheSendScreenOpens) {
    auto c = host_test::schema_database();
    host::StoredPackages packages(*c);
    const host::demo::DemoBatch batch = host::demo::install_demo_data(*c, "/tmp/demo/", EncodeDate(2026, 3, 9));
    EXPECT_EQ(batch.data_pagamento, EncodeDate(2026, 3, 12));
    host::SendScreen screen(*c, batch.sequencial_pagamento);
    TQuery& arquivo = *screen.screen().Q_Arquivo;
    EXPECT_EQ(arquivo.RecordCount(), 4);
    EXPECT_DOUBLE_EQ(arquivo.FieldByName("VALOR_TOTAL")->AsFloat(), 7780.89);
    EXPECT_EQ(screen.screen().Q_Parametro->FieldByName("DIRETORIO_ARQUIVO_REMESSA")->AsString(), "/tmp/demo/");
    int refused = 0;
    for (arquivo.First(); !arquivo.Eof(); arquivo.Next()) {
        EXPECT_EQ(arquivo.FieldByName("FINALIDADE_DOC")->AsString(), "20");
        refused += arquivo.FieldByName("SEQUENCIAL_ITEM_PAGAMENTO")->AsInteger() == batch.refused_item;
    }
    EXPECT_EQ(refused, 1);
    // The second company's batch waits too, on its own account.
    const auto second = c->query("SELECT P.CODIGO_EMPRESA, C.CODIGO_EMPRESA, E.CIDADE, COUNT(*) FROM VESKA_FIN.PAGAMENTO_ELETRONICO P"
                                 " JOIN VESKA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = P.SEQUENCIAL_CONTA_CORRENTE"
                                 " JOIN VESKA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
                                 " JOIN VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO I ON I.SEQUENCIAL_PAGAMENTO = P.SEQUENCIAL_PAGAMENTO"
                                 " WHERE P.SEQUENCIAL_PAGAMENTO <> :1 GROUP BY P.CODIGO_EMPRESA, C.CODIGO_EMPRESA, E.CIDADE",
                                 {Variant::FromInt64(batch.sequencial_pagamento)});
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0][0].AsInteger(), 2);
    EXPECT_EQ(second[0][1].AsInteger(), 2);
    EXPECT_EQ(second[0][2].AsString(), "Londrina");
    EXPECT_EQ(second[0][3].AsInteger(), 2);
    // Over the registry a new database has, the demo's own banks; each company its commitments,
    // carrying the cost objects a title of it is distributed to.
    const auto banks = c->query("SELECT CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO FROM VESKA_FIN.BANCO"
                                " WHERE CODIGO_BANCO IN (104, 341) ORDER BY CODIGO_BANCO");
    ASSERT_EQ(banks.size(), 2u);
    EXPECT_EQ(banks[0][1].AsString(), "Caixa Econômica Federal");
    EXPECT_EQ(banks[1][1].AsString() + "|" + banks[1][2].AsString(), "Banco Itaú SA|ex_gera_pagamento_eletronico_itau");
    EXPECT_EQ(host_test::count_rows(*c, "VESKA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 341 AND CODIGO_BARRA_PADRAO = 1"), 1);
    for (int empresa : {1, 2}) {
        SCOPED_TRACE(empresa);
        EXPECT_EQ(c->query("SELECT COUNT(*) FROM VESKA_GER.EMPENHO E JOIN VESKA_GER.EMPENHO_CONTA EC"
                           " ON EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO AND EC.CODIGO_EMPRESA = E.CODIGO_EMPRESA"
                           " JOIN VESKA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = EC.CODIGO_OBJETO_CUSTO"
                           " WHERE E.CODIGO_EMPRESA = :1",
                           {Variant(empresa)})[0][0]
                      .AsInteger(),
                  3);
    }
    // Installing twice is the database's error, and leaves the first installation as it was.
    EXPECT_THROW(host::demo::install_demo_data(*c, "/tmp/demo/", EncodeDate(2026, 3, 9)), Exception);
    EXPECT_EQ(host_test::count_rows(*c, "VESKA_FIN.PAGAMENTO_ELETRONICO"), 2);
}

}  // namespace
