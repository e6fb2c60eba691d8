// CNAB 240 remittance records: what each recipe makes of a value, what is refused and how,
// what is written longer, and every record written and read back through the same table.
#include <gtest/gtest.h>

#include <variant>

#include "cnab240_values.h"
#include "memory_sink.h"
#include "bankfile/dispatch.h"
#include "bankfile/dump.h"
#include "bankfile/errors.h"
#include "bankfile/record_reader.h"
#include "bankfile/render.h"

using namespace bankfile;
using namespace bankfile::cnab240;
namespace v = cnab240_test;

namespace {

// Matches by the address of the RecordDef, so rec has to be the layout's own constant and not a
// copy of it. The values come back as a copy that the caller may change; a record without a sample
// gives an empty Values.
Values sample_of(const RecordDef& rec) {
    for (v::Sample& s : v::all_samples())
        if (s.rec == &rec) return s.values;
    return {};
}

// These tests call render directly, so the running numbers a RecordWriter would keep are given by
// hand. They fit the first detail of a first batch: two records in the batch counting its header,
// three in the file counting the file header.
RunView in_batch() {
    RunView run;
    run.batch_number = 1;
    run.batch_seq = 1;
    run.batch_records = 2;
    run.batch_count = 1;
    run.file_records = 3;
    return run;
}

// Changes one field of an otherwise sound record, so that a refusal or an unexpected slice comes
// from the value under test and not from its neighbours. The result is the bare line, without the
// line end that the writer adds.
std::string render_with(const RecordDef& rec, const std::string& field, const Value& value) {
    Values values = sample_of(rec);
    // A date goes through set_date and the other kinds through set with the type they have. The
    // type matters later: render refuses the string "20240320" in DATA_PAGAMENTO although its
    // digits read like a date.
    std::visit([&](const auto& x) {
        if constexpr (std::is_same_v<std::decay_t<decltype(x)>, DateValue>)
            values.set_date(field, x.value);
        else
            values.set(field, x);
    }, value);
    return render(rec, values, in_batch()).line;
}

}  // namespace

TEST(Cnab240Records, EachRecipeGivesItsSlice) {
    // The slice is the whole field with its filling. Currency 0.29 becomes 29 cents and then
    // fifteen digits, 000000000000029, while Cents{12345} is already in cents and is only filled.
    // Bar codes differ by segment: in J "123" gets 41 zeros on its left, in O "8364" gets 40
    // blanks on its right, both making 44 places.
    struct Case { const RecordDef* rec; std::string field; Value input; std::string slice; };
    // Fills two fields of different widths: the 16 characters of AVENIDA SAO JOAO up to 30, and
    // the 6 of D12345 up to 20.
    const std::string b14(14, ' ');
    const Case cases[] = {
        // Upper-casing comes before the accents go in the headers, after them in segment B.
        {&kFileHeader, "RAZAO_SOCIAL_EMPRESA", std::string("São Paulo Comércio"),
         "SAO PAULO COMERCIO            "},
        {&kSegmentB, "ENDERECO_FORNECEDOR", std::string("Avenida São João"), "AVENIDA SAO JOAO" + b14},
        {&kSegmentA, "RAZAO_SOCIAL_FAVORECIDO", std::string("Fornecedor de Nome Comprido Demais SA"),
         "FORNECEDOR DE NOME COMPRIDO DE"},
        {&kFileHeader, "CNPJ_EMPRESA", std::string("12.345.678/0001-90"), "12345678000190"},
        {&kFileHeader, "CNPJ_EMPRESA", std::string("191"), "00000000000191"},
        {&kFileHeader, "CODIGO_AGENCIA", std::string("123"), "00123"},
        // A number longer only by leading zeros loses nothing without them (an agency typed
        // "0007307"); one longer by other digits is refused (below).
        {&kSegmentA, "CODIGO_AGENCIA_FORNECEDOR", std::string("0007307"), "07307"},
        {&kFileHeader, "CODIGO_AGENCIA", std::string("000000"), "00000"},
        {&kFileHeader, "TIPO_INSCRICAO_EMPRESA", Value(int64_t{2}), "2"},
        {&kFileHeader, "HORA_GERACAO", DateValue{EncodeTime(7, 5, 9, 0)}, "070509"},
        {&kFileHeader, "REMESSA_PIX", std::string(""), std::string(20, ' ')},
        {&kBatchHeader, "CODIGO_CONVENIO_PAGAMENTO", std::string("12"), "000000012           "},
        {&kBatchHeader, "CEP_EMPRESA", std::string("130"), "00130"},
        {&kSegmentA, "SEU_NUMERO", std::string(" D12345 "), "D12345" + b14},
        {&kSegmentA, "DATA_PAGAMENTO", DateValue{EncodeDate(2020, 1, 2)}, "02012020"},
        {&kSegmentA, "VALOR_PAGAMENTO", Currency::FromString("0.29"), "000000000000029"},
        {&kSegmentA, "VALOR_PAGAMENTO", Cents{12345}, "000000000012345"},
        {&kSegmentB, "CEP_FORNECEDOR", std::string("12345678"), "12345"},
        {&kSegmentJ, "CODIGO_BARRAS", std::string("123"), std::string(41, '0') + "123"},
        {&kSegmentJ, "CODIGO_BARRAS", std::string("0019abc"), std::string(37, '0') + "0019ABC"},
        {&kSegmentO, "CODIGO_BARRAS", std::string("8364"), "8364" + std::string(40, ' ')},
    };
    for (const Case& c : cases) {
        // The positions are taken from the record's table, so these cases prove what a recipe
        // writes, not that the table puts the field in the right place.
        const Field* f = c.rec->find(c.field);
        ASSERT_NE(f, nullptr) << c.field;
        std::string line = render_with(*c.rec, c.field, c.input);
        // Checked along with the slice because a field of the wrong width would push every later
        // field out of its position.
        EXPECT_EQ(line.size(), 240u) << c.rec->name << " " << c.field;
        // Field positions count from 1 and substr from 0: SEU_NUMERO at 74-93 is substr(73, 20).
        EXPECT_EQ(line.substr(f->start - 1, f->length), c.slice) << c.rec->name << " " << c.field;
    }
}

// The batch header's agreement code takes nine places: a longer code loses only its extra leading
// zeros, and one that would lose anything else is refused naming the record and the field.
TEST(Cnab240Records, TheBatchAgreementCodeIsNeverCut) {
    // Ten characters lose one leading zero and become nine. A shorter code, or an empty one, comes
    // back as it is, since filling up to nine places is left to the batch header's recipe, which
    // turns "12" into 000000012.
    EXPECT_EQ(convenio_lote("0000453401"), "000453401");
    EXPECT_EQ(convenio_lote("45340"), "45340");
    EXPECT_EQ(convenio_lote(""), "");
    // Both are longer than nine places and start with a digit other than zero, so no character can
    // be dropped without changing the code.
    for (const char* codigo : {"1000453401", "1234567890AB"}) {
        try {
            convenio_lote(codigo);
            // ADD_FAILURE records the failure and goes on to the next code, where FAIL would leave
            // the test.
            ADD_FAILURE() << codigo << " was taken";
        } catch (const EFieldValue& e) {
            EXPECT_EQ(e.Record, "header de lote");
            EXPECT_EQ(e.Field, "CODIGO_CONVENIO_PAGAMENTO (posições 33-52)");
            EXPECT_TRUE(e.TooLong);
        }
    }
}

// Unlike the keys and amounts refused below, this text is neither cut nor refused: 21 characters
// in a field of 20 give a line of 241, with everything after the field one place to the right.
TEST(Cnab240Records, OverLongTextsAreWrittenLonger) {
    // The file check refuses such a line by its length.
    std::string header = render_with(kFileHeader, "CODIGO_CONVENIO_PAGAMENTO", std::string(21, 'C'));
    EXPECT_EQ(header.size(), 241u);
    EXPECT_EQ(header.substr(32, 21), std::string(21, 'C'));
}

TEST(Cnab240Records, ValuesThatCannotBeWrittenAreRefusedNamingRecordAndField) {
    // The key has 21 characters, a D and twenty digits. It is refused where a payee's name would
    // be cut to 30, because a shortened key would no longer be the one given.
    try {
        render_with(kSegmentA, "SEU_NUMERO", std::string("D12345678901234567890"));
        FAIL() << "a key longer than its field was written";
    } catch (const EFieldValue& e) {
        EXPECT_STREQ(e.what(),
                     "Registro segmento A, campo SEU_NUMERO (posições 74-93): o valor "
                     "'D12345678901234567890' tem 21 caracteres e não cabe em 20");
    }
    try {
        // Four characters fit in the five of the field, so it is the letter that is refused and
        // not the length.
        render_with(kFileHeader, "CODIGO_AGENCIA", std::string("12A4"));
        FAIL() << "a non-digit was written in a numeric field";
    } catch (const EFieldValue& e) {
        EXPECT_STREQ(e.what(),
                     "Registro header de arquivo, campo CODIGO_AGENCIA (posições 53-57): "
                     "'12A4' não é numérico");
    }

    struct Case { const RecordDef* rec; std::string field; Value input; std::string reason; };
    // The reasons quote the value after its first steps, not as typed: the CNPJ loses its
    // punctuation and is counted as 16 digits, and -5 is shown as -500 cents. The large amount,
    // 10000000000000, is 1000000000000000 in cents, 16 digits for a field of 15.
    const Case cases[] = {
        {&kSegmentA, "CONTA_CORRENTE", std::string("1234567890123"),
         "o valor '1234567890123' tem 13 caracteres e não cabe em 12"},
        {&kFileHeader, "CNPJ_EMPRESA", std::string("123.456.789/0001-901"),
         "o valor '1234567890001901' tem 16 caracteres e não cabe em 14"},  // never cut
        {&kSegmentO, "NOSSO_NUMERO", std::string(21, '9'),
         "o valor '999999999999999999999' tem 21 caracteres e não cabe em 20"},
        {&kSegmentA, "CODIGO_BANCO_FORNECEDOR", Value(int64_t{-1}), "o número -1 é negativo"},
        {&kSegmentA, "DATA_PAGAMENTO", std::string("20240320"), "espera uma data"},
        {&kSegmentA, "VALOR_PAGAMENTO", std::string("10,00"), "espera um valor monetário"},
        // An amount the field cannot hold would pay another: refused, never a longer record.
        {&kSegmentA, "VALOR_PAGAMENTO", Currency::FromString("-5"), "o valor -500 (em centavos) é negativo"},
        {&kSegmentA, "VALOR_PAGAMENTO", Currency::FromString("10000000000000"),
         "o valor 1000000000000000 (em centavos) tem mais dígitos que os 15 do campo"},
        // A bar code past its 44 characters (a free field of 26) would pay another slip.
        {&kSegmentJ, "CODIGO_BARRAS", std::string(48, '1'),
         "o valor '" + std::string(48, '1') + "' tem 48 caracteres e não cabe em 44"},
        {&kSegmentA, "LOTE", std::string("0001"),
         "o valor deste campo é calculado na gravação e não pode ser informado"},
        {&kSegmentA, "SEGMENTO", std::string("A"),
         "o valor deste campo é calculado na gravação e não pode ser informado"},
        {&kSegmentA, "NAO_EXISTE", std::string("1"), "o registro não tem esse campo"},
        // A line break in a name would start a record of its own.
        {&kSegmentA, "RAZAO_SOCIAL_FAVORECIDO", std::string("NOME\r\n3"),
         "o valor contém um caractere de controle"},
    };
    for (const Case& c : cases) {
        try {
            render_with(*c.rec, c.field, c.input);
            ADD_FAILURE() << c.field << " was written";
        } catch (const EFieldValue& e) {
            // Only the reason is compared, since the two messages above already fix how record,
            // field and positions are put around it.
            EXPECT_EQ(e.Reason, c.reason) << c.field;
            EXPECT_EQ(e.Record, std::string(c.rec->name));
        }
    }
}

TEST(Cnab240Records, AFieldLeftWithoutValueIsRefused) {
    Values header = v::file_header();
    Values without;
    // Copies every item but one into a new Values. The name enters the lambda as n = name because
    // a structured binding cannot be captured directly before C++20.
    for (const auto& [name, value] : header.items())
        if (name != "NOME_BANCO") std::visit([&, n = name](const auto& x) {
            if constexpr (std::is_same_v<std::decay_t<decltype(x)>, DateValue>)
                without.set_date(n, x.value);
            else
                without.set(n, x);
        }, value);
    try {
        render(kFileHeader, without, {});
        FAIL();
    } catch (const EFieldValue& e) {
        EXPECT_EQ(e.Field, "NOME_BANCO (posições 103-132)");
        EXPECT_EQ(e.Reason, "nenhum valor informado");
    }
}

TEST(Cnab240Records, CountsPastTheirDigitsAreRefused) {
    RunView run = in_batch();
    // Five places hold up to 99999, so this is the first number that does not fit. Setting it in
    // the RunView reaches the limit without writing that many records.
    run.batch_seq = 100000;  // the 100,000th detail of one batch
    try {
        render(kSegmentB, v::segment_b(), run);
        FAIL();
    } catch (const EFieldValue& e) {
        EXPECT_EQ(e.Field, "NUMERO_REGISTRO (posições 9-13)");
        EXPECT_EQ(e.Reason, "o valor '100000' tem 6 caracteres e não cabe em 5");
    }
}

TEST(Cnab240Records, EveryRecordReadsBackWhatWasWritten) {
    MemorySink sink;
    RecordWriter w(sink);
    std::vector<v::Sample> samples = v::all_samples();
    // The samples must be in the order of a file, headers first and trailers last, because the
    // writer numbers the details and adds up the trailers from the records that went before.
    for (const v::Sample& s : samples) w.write(*s.rec, s.values);
    std::vector<Line> lines = split_lines(sink.bytes);
    // An ASSERT, since the loop below indexes lines by the position of the sample.
    ASSERT_EQ(lines.size(), samples.size());

    for (size_t i = 0; i < samples.size(); ++i) {
        const v::Sample& s = samples[i];
        SCOPED_TRACE(std::string(s.rec->name));
        ASSERT_EQ(lines[i].bytes.size(), 240u);
        // The record is recognised from the line alone, so this also proves that the routes tell
        // apart kSegmentJ from kSegmentJ52 and the three segments N from one another.
        EXPECT_EQ(route_of(kRoutes, lines[i]), s.rec);
        RecordRead r = read_record(*s.rec, lines[i]);  // constants included
        for (const auto& [name, value] : s.values.items()) {
            const FieldRead& f = r[name];
            // A string in a numeric field is compared as a number, because the zeros added on
            // writing are not in the sample: "1234" is written 01234 and read as 1234. For stoll,
            // such a sample has to be digits that fit in 64 bits.
            if (const auto* t = std::get_if<std::string>(&value)) {
                if (f.field->pic == Pic::Num) EXPECT_EQ(f.number, std::stoll(*t)) << name;
                else EXPECT_EQ(f.text, *t) << name;
            } else if (const auto* n = std::get_if<int64_t>(&value)) {
                EXPECT_EQ(f.number, *n) << name;
            } else if (const auto* c = std::get_if<Currency>(&value)) {
                EXPECT_EQ(f.amount, *c) << name;
            } else if (const auto* d = std::get_if<DateValue>(&value)) {
                // Dates and times are compared with a small tolerance for floating-point rounding;
                // the other kinds must be equal.
                EXPECT_NEAR(f.date, d->value, 1e-9) << name;
            }
        }
    }
    // The writer's own numbers: one batch of nine details, the file's thirteen records.
    EXPECT_EQ(read_record(kSegmentNSimples, lines[10])["NUMERO_REGISTRO"].number, 9);
    // The batch trailer counts itself and the batch header with the nine details, which gives 11;
    // the file header and file trailer bring the file to 13.
    RecordRead bt = read_record(kBatchTrailer, lines[11]);
    EXPECT_EQ(bt["LOTE"].number, 1);
    EXPECT_EQ(bt["QUANTIDADE_REGISTROS"].number, 11);
    // Adds each VALOR_PAGAMENTO: 1234.56 + 147.50 + 123.45 + 3 x 500.00. Other amounts, such as
    // VALOR_DOCUMENTO in segment B or VALOR_TITULO in J, stay out of the sum.
    EXPECT_EQ(bt["SOMATORIA_VALORES"].amount, Currency::FromString("3005.51"));  // A, J, O, N x3
    RecordRead ft = read_record(kFileTrailer, lines[12]);
    EXPECT_EQ(ft["QUANTIDADE_LOTES"].number, 1);
    EXPECT_EQ(ft["QUANTIDADE_REGISTROS"].number, 13);
}

TEST(Cnab240Records, ABarCodeStartingWith52IsStillSegmentJ) {
    Values j = v::segment_j();
    // Two digits and 42 more fill the 44 places, so no zeros are put before the 52 and it stays at
    // the start of the field.
    j.set("CODIGO_BARRAS", "52" + std::string(42, '1'));
    Line line{1, render(kSegmentJ, j, in_batch()).line};
    EXPECT_EQ(route_of(kRoutes, line), &kSegmentJ);
    // Index 7 is position 8 of the line. With no route for it the answer is null, not the nearest
    // record.
    line.bytes[7] = '4';
    EXPECT_EQ(route_of(kRoutes, line), nullptr);  // a record type the layout does not have
}

TEST(Cnab240Records, DumpShowsEveryFieldForReview) {
    // Looks for fragments of the text, one for each kind of detail: positions and width, picture,
    // constant and steps. The picture 9(13)V9(2) is the amount of 15 digits, the last two being
    // cents.
    std::string d = dump(kSegmentA);
    EXPECT_NE(d.find("segmento A (240, detalhe)"), std::string::npos);
    EXPECT_NE(d.find("74-93   20   SEU_NUMERO"), std::string::npos) << d;
    EXPECT_NE(d.find("X(20)"), std::string::npos);
    EXPECT_NE(d.find("9(13)V9(2)"), std::string::npos);
    EXPECT_NE(d.find("\"BRL\""), std::string::npos);
    EXPECT_NE(d.find("[first 30, upper, no accents]"), std::string::npos);
    EXPECT_NE(dump_all().find("trailer de arquivo (240, controle)"), std::string::npos);
}
