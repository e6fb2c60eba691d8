/*
 * Builds the values that several tests write, change or damage. The builders return a Values by
 * value, filled through chained calls, so a test can alter its own without affecting another. The
 * segment N builders start from segment_n_front and add or replace what is particular to each tax,
 * and all_samples pairs every set with its RecordDef in the order of a file. Fields worked out on
 * writing, such as LOTE and the trailers' counts, are left out because render refuses a value for
 * them. Tests depend on the exact amounts, positions and order here, so a change has to be carried
 * into their expected results.
 */
#pragma once
// Sound values for every CNAB 240 record, already in the form the file holds (upper case, no
// accents, digits only, within their widths), so that writing and reading them gives them back.
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "bankfile/values.h"
#include "bankfile/layouts/cnab240_base.h"

namespace cnab240_test {

using bankfile::RecordDef;
using bankfile::Values;

inline Currency money(const char* text) { return Currency::FromString(text); }

// Numbers may be given as text or as integers. Text given to a numeric field may be shorter than
// the field, as agency 1234 is for five places, because it is compared as a number when read back.
inline Values file_header() {
    Values v;
    v.set("CODIGO_BANCO", "104").set("TIPO_INSCRICAO_EMPRESA", 2)
        .set("CNPJ_EMPRESA", "12345678000190").set("CODIGO_CONVENIO_PAGAMENTO", "CONV123")
        .set("CODIGO_AGENCIA", "1234").set("DIGITO_AGENCIA", "5").set("NUMERO_CONTA", "98765")
        .set("DIGITO_CONTA_1", "X").set("DIGITO_CONTA_2", "7")
        .set("RAZAO_SOCIAL_EMPRESA", "EMPRESA TESTE LTDA").set("NOME_BANCO", "CAIXA")
        .set_date("DATA_GERACAO", EncodeDate(2024, 3, 15))
        .set_date("HORA_GERACAO", EncodeTime(13, 5, 9, 0))
        .set("NUMERO_PAGAMENTO", 17).set("VERSAO_LEIAUTE_ARQUIVO", "089")
        .set("DENSIDADE_GRAVACAO", "01600").set("REMESSA_PIX", "PIX");
    return v;
}

inline Values batch_header() {
    Values v;
    // The agreement code is given with all its nine digits: the field is read back as text, so
    // "12345" would be written 000012345 and no longer match.
    v.set("CODIGO_BANCO", "104").set("FINALIDADE_DOC", "20").set("MODALIDADE_PAGAMENTO", "01")
        .set("VERSAO_LEIAUTE_LOTE", "045").set("TIPO_INSCRICAO_EMPRESA", 2)
        .set("CNPJ_EMPRESA", "12345678000190").set("CODIGO_CONVENIO_PAGAMENTO", "000012345")
        .set("CODIGO_AGENCIA", "1234").set("DIGITO_AGENCIA", "5").set("NUMERO_CONTA", "98765")
        .set("DIGITO_CONTA_1", "X").set("DIGITO_CONTA_2", "7")
        .set("RAZAO_SOCIAL_EMPRESA", "EMPRESA TESTE LTDA").set("ENDERECO_EMPRESA", "RUA DAS FLORES 10")
        .set("CIDADE_EMPRESA", "CAMPINAS").set("CEP_EMPRESA", "13015").set("COMPLEMENTO_CEP_EMPRESA", "904")
        .set("UF_EMPRESA", "SP").set("INDICATIVO_FORMA_PAGAMENTO", "01");
    return v;
}

// Also the base of tests that damage single positions of its line, or that take out its two
// account digits for a derived layout.
inline Values segment_a() {
    Values v;
    v.set("CODIGO_BANCO", "104").set("CODIGO_COMPENSACAO", "018").set("CODIGO_BANCO_FORNECEDOR", "237")
        .set("CODIGO_AGENCIA_FORNECEDOR", "4321").set("DIGITO_AGENCIA_FORNECEDOR", "0")
        .set("CONTA_CORRENTE", "123456").set("DIGITO_CONTA_CORRENTE_1", "1")
        .set("DIGITO_CONTA_CORRENTE_2", "X").set("RAZAO_SOCIAL_FAVORECIDO", "FORNECEDOR UM SA")
        .set("SEU_NUMERO", "D12345").set_date("DATA_PAGAMENTO", EncodeDate(2024, 3, 20))
        .set("VALOR_PAGAMENTO", money("1234.56")).set("COMP_TIPO_SERVICO", "01")
        .set("FINALIDADE_DOC", "00005").set("TIPO_CONTA_FAVORECIDO", "CC");
    return v;
}

// The amounts cover a whole number, one below 1 and one ending in zero. None of them enters the
// batch total.
inline Values segment_b() {
    Values v;
    v.set("CODIGO_BANCO", "104").set("TIPO_INSCRICAO_FAVORECIDO", 2)
        .set("CNPJ_FAVORECIDO", "98765432000110").set("ENDERECO_FORNECEDOR", "AVENIDA SAO JOAO 500")
        .set("BAIRRO_FORNECEDOR", "CENTRO").set("CIDADE_FORNECEDOR", "SAO PAULO")
        .set("CEP_FORNECEDOR", "01035").set("COMPLEMENTO_CEP_FORNECEDOR", "100").set("UF_FORNECEDOR", "SP")
        .set_date("DATA_VENCIMENTO", EncodeDate(2024, 3, 18)).set("VALOR_DOCUMENTO", money("1234.56"))
        .set("VALOR_ABATIMENTO", money("10")).set("VALOR_DESCONTO", money("0.29"))
        .set("VALOR_MORA", money("3.10"));
    return v;
}

inline Values segment_j() {
    Values v;
    // The bar code has all 44 digits because a shorter one would come back with zeros on its left.
    // The amounts agree: 150.00 - 5.00 + 2.50 = 147.50.
    v.set("CODIGO_BANCO", "104").set("CODIGO_BARRAS", "23793812200000150001234567890123456789012345")
        .set("RAZAO_SOCIAL_FAVORECIDO", "CEDENTE DOIS").set_date("DATA_VENCIMENTO", EncodeDate(2020, 1, 2))
        .set("VALOR_TITULO", money("150")).set("VALOR_DESCONTO", money("5"))
        .set("VALOR_ACRESCIMO", money("2.5")).set_date("DATA_PAGAMENTO", EncodeDate(2020, 1, 2))
        .set("VALOR_PAGAMENTO", money("147.50")).set("SEU_NUMERO", "D77").set("CODIGO_INDICE", "09");
    return v;
}

// Holds both sizes of registration number: 11 digits with type 1 for the payee, 14 with type 2 for
// the other two. It has no amount, so it adds nothing to the batch total.
inline Values segment_j52() {
    Values v;
    v.set("CODIGO_BANCO", "104").set("TIPO_INSCRICAO_PAGADOR", 2).set("CNPJ_CPF_PAGADOR", "12345678000190")
        .set("RAZAO_SOCIAL_PAGADOR", "EMPRESA TESTE LTDA").set("TIPO_INSCRICAO_FAVORECIDO", 1)
        .set("CNPJ_FAVORECIDO", "12345678909").set("RAZAO_SOCIAL_FAVORECIDO", "CEDENTE DOIS")
        .set("TIPO_INSCRICAO_SACADOR", 2).set("CNPJ_CPF_SACADOR", "11222333000181")
        .set("RAZAO_SOCIAL_SACADOR", "SACADOR AVALISTA");
    return v;
}

// The due date and the payment date differ, so reading one in place of the other would show.
// NOSSO_NUMERO keeps its hyphen, as the field is text.
inline Values segment_o() {
    Values v;
    v.set("CODIGO_BANCO", "104").set("CODIGO_BARRAS", "83640000001234501380074611111111111111111111")
        .set("RAZAO_SOCIAL_FAVORECIDO", "CONCESSIONARIA").set_date("DATA_VENCIMENTO", EncodeDate(2024, 4, 1))
        .set_date("DATA_PAGAMENTO", EncodeDate(2024, 3, 28)).set("VALOR_PAGAMENTO", money("123.45"))
        .set("SEU_NUMERO", "D501").set("NOSSO_NUMERO", "NN-0001");
    return v;
}

inline Values segment_w() {
    Values v;
    v.set("CODIGO_BANCO", "104").set("NUMERO_LACRE_CONECT_SOCIAL", "123456789")
        .set("DIGITO_LACRE_CONECT_SOCIAL", "07");
    return v;
}

// What the three tax records have in common. Each of them carries this payment of 500, so together
// they put 1500 in the batch total.
inline Values segment_n_front() {
    Values v;
    v.set("CODIGO_BANCO", "104").set("SEU_NUMERO", "D900").set("NOME_CONTRIBUINTE", "EMPRESA TESTE LTDA")
        .set_date("DATA_PAGAMENTO", EncodeDate(2024, 3, 20)).set("VALOR_PAGAMENTO", money("500"))
        .set("CODIGO_RECEITA_TRIBUTO", "0561").set("TIPO_CONTRIBUINTE", "01")
        .set("ID_CONTRIBUINTE", "12345678000190").set("MODALIDADE_PAGAMENTO", "16");
    return v;
}

inline Values segment_n_darf() {
    Values v = segment_n_front();
    // EXERCICIO is text here although it looks like a date, so it goes through set and not
    // set_date. The parts add up to the payment: 480 + 12 + 8 = 500.
    v.set("EXERCICIO", "20240229").set("NUMERO_REFERENCIA_TRIBUTO", "REF123")
        .set("VALOR_PRINCIPAL", money("480")).set("VALOR_MULTA", money("12"))
        .set("VALOR_JUROS", money("8")).set_date("DATA_VENCIMENTO", EncodeDate(2024, 3, 20));
    return v;
}

inline Values segment_n_gps() {
    Values v = segment_n_front();
    // Setting MODALIDADE_PAGAMENTO again replaces the 16 of the common part. EXERCICIO has six
    // digits here, against eight in the other two taxes.
    v.set("MODALIDADE_PAGAMENTO", "17").set("EXERCICIO", "022024").set("VALOR_PRINCIPAL", money("450"))
        .set("VALOR_OUTRAS_ENTIDADES", money("50")).set("VALOR_ATUALIZACAO", money("12"));
    return v;
}

inline Values segment_n_simples() {
    Values v = segment_n_front();
    // The parts again make the payment, 490 + 6 + 4 = 500; the accumulated revenue is not one of
    // them.
    v.set("MODALIDADE_PAGAMENTO", "18").set("EXERCICIO", "20240229")
        .set("VALOR_RECEITA_BRUTA_ACUMULADA", money("100000")).set("PERCENTUAL_RECEITA", 50)
        .set("VALOR_PRINCIPAL", money("490")).set("VALOR_MULTA", money("6")).set("VALOR_JUROS", money("4"));
    return v;
}

// Serves the batch trailer and the file trailer alike: the bank code is all they need from
// outside, since their counts and total come from the writer.
inline Values trailer() {
    Values v;
    v.set("CODIGO_BANCO", "104");
    return v;
}

struct Sample {
    // Points to the layout's constant and does not own it. Tests compare this address to find a
    // sample or to check a route.
    const RecordDef* rec;
    Values values;
};

// Every record of the layout with its sound values.
inline std::vector<Sample> all_samples() {
    using namespace bankfile::cnab240;
    // The order is part of the contract: headers, nine details, trailers. The round trip test
    // reads its last detail and the two trailers at indexes 10, 11 and 12, so a new record moves
    // those indexes and the expected counts.
    return {
        {&kFileHeader, file_header()},     {&kBatchHeader, batch_header()},
        {&kSegmentA, segment_a()},         {&kSegmentB, segment_b()},
        {&kSegmentJ, segment_j()},         {&kSegmentJ52, segment_j52()},
        {&kSegmentO, segment_o()},         {&kSegmentW, segment_w()},
        {&kSegmentNDarf, segment_n_darf()}, {&kSegmentNGps, segment_n_gps()},
        {&kSegmentNSimples, segment_n_simples()}, {&kBatchTrailer, trailer()},
        {&kFileTrailer, trailer()},
    };
}

}  // namespace cnab240_test
