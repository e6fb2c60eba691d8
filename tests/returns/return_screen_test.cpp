// The host's return screen as the readers rely on it.
#include "host/api/F_Processar_Retorno.h"

#include <gtest/gtest.h>

#include <string>

namespace return_screen_test {

namespace {

TEST(ReturnScreen, OpensAsTheReadersExpect) {
    TF_Processar_Retorno F(nullptr);
    EXPECT_EQ(F.Label8->Caption, "Confirmação de Agendamento");
    EXPECT_EQ(F.b_processa->Caption, "&Processa Retorno");
    EXPECT_FALSE(F.b_processa->Enabled());
    ASSERT_NE(F.Q_LocalizaPagamento->ParamByName("id_titulo_pagar_modalidade"), nullptr);

    // Reopening the result table yields one row of empty columns, named and typed.
    TRetornoTable& q = *F.Q_Retorno;
    q.Open();
    q.Close();
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    for (int i = 0; i < q.FieldCount(); ++i) EXPECT_TRUE(q.Fields[i]->IsNull()) << q.Fields[i]->FieldName;
    EXPECT_EQ(q.FieldCount(), 28);
    EXPECT_EQ(q.FieldByName("CAMPO_TOTAL")->Size(), 51);
    EXPECT_EQ(q.FieldByName("TIPO")->Size(), 1);
    EXPECT_EQ(q.FieldByName("DATA_PAGAMENTO")->DataType(), ftDateTime);

    // Rows stay in memory; texts are cut to their column.
    q.Delete();
    q.Append();
    q.FieldByName("SITUACAO")->SetAsString(std::string(30, 'X'));
    q.FieldByName("CONTA_CORRENTE")->SetAsString("000123");
    q.Post();
    EXPECT_EQ(q.FieldByName("SITUACAO")->AsString(), std::string(26, 'X'));
    EXPECT_EQ(q.FieldByName("CONTA_CORRENTE")->AsString(), "123");
    EXPECT_TRUE(q.UpdatesPending());
}

TEST(ReturnScreen, TheGridsHeadsAreWordsAClerkReads) {
    TF_Processar_Retorno F(nullptr);
    std::string heads;
    for (int i = 0; i < F.DBGrid1->Columns.Count(); ++i) heads += F.DBGrid1->Columns[i]->Title.Caption + "|";
    EXPECT_EQ(F.DBGrid1->Columns.Count(), 28);
    EXPECT_NE(heads.find("|Situação|CNPJ/CPF|Fornecedor|Banco|Agência|Dígito da agência|"), std::string::npos) << heads;
    EXPECT_EQ(heads.find('_'), std::string::npos) << heads;
}

}  // namespace

}  // namespace return_screen_test
