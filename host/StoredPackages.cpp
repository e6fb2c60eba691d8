/*
 * Answers in C++ the package functions that the program's SQL calls, by registering each one on a
 * db::Connection under its schema name and number of arguments. The constructor does all the
 * registering; the helpers above it do the queries and the text work, and the invoice, cost
 * distribution and payable value code comes from other headers. The current company and the kept
 * inconsistencies live in one State, which the registered functions hold by shared pointer, so it
 * lasts as long as they do even if the StoredPackages object goes first. Inconsistencies are
 * collected through keep_inconsistency, written by GRAVA_INCONSISTENCIA and emptied by
 * ZERA_INCONSISTENCIA.
 */
#include "host/StoredPackages.h"

#include <cctype>
#include <cmath>

#include "host/CostDistributionPackages.h"
#include "host/InvoicePackages.h"
#include "host/PayableValues.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Variant.h"
#include "platform/db/Connection.h"

namespace host {

struct StoredPackages::State {
    // Company 1 holds until SET_EMPRESA or set_current_company names another.
    int64_t company = 1;
    std::vector<Inconsistencia> kept;
};

namespace {

using Args = std::vector<Variant>;

// GET_NO_INSERT and its kin: a prohibition is 1 only when the user's row says 1.
Variant prohibition(db::Connection& c, const char* column) {
    // The column name is joined into the text because a bind variable cannot stand for a column;
    // the callers here pass fixed names.
    auto rows = c.query(std::string("SELECT ") + column +
                        " FROM VESKA.PERMISSAO_USUARIO WHERE USUARIO = USER");
    // A user without a row, or with a null in the column, has no prohibition.
    if (rows.empty() || rows[0].at(0).IsNullOrEmpty()) return Variant(0);
    return Variant(rows[0][0].AsInteger() == 1 ? 1 : 0);
}

// The arguments are, in order, company, supplier, title number, user and due date. A null in any
// of them answers 0, not released.
Variant due_date_released(db::Connection& c, const Args& a) {
    for (const Variant& v : a)
        if (v.IsNullOrEmpty()) return Variant(0);
    // The time of day is cut off and the query takes the half-open range from that day to the
    // next, so a stored date matches whatever its time: 45000.6 searches from 45000 up to but not
    // including 45001.
    TDateTime day = std::floor(a[4].AsDateTime());
    auto rows = c.query(
        "SELECT COUNT(*) FROM VESKA_FIN.LIBERACAO_VENCIMENTO_PAGAR"
        " WHERE CODIGO_EMPRESA = :1 AND CODIGO_FORNECEDOR = :2 AND NUMERO_TITULO = :3"
        " AND USUARIO_LIBERADO = :4 AND DATA_VENCIMENTO >= :5 AND DATA_VENCIMENTO < :6",
        {Variant(a[0].AsFloat()), Variant(a[1].AsFloat()), Variant(a[2].AsString()),
         Variant(a[3].AsString()), Variant::FromDate(day), Variant::FromDate(day + 1)});
    return Variant(!rows.empty() && rows[0].at(0).AsInteger() > 0 ? 1 : 0);
}

// Inserts one row for each item in the order kept and issues no commit of its own. A failing
// insert ends the loop there, with the earlier rows already sent.
void write_inconsistencies(db::Connection& c, const std::vector<Inconsistencia>& items) {
    for (const Inconsistencia& i : items) {
        c.execute(
            "INSERT INTO VESKA_FIS.INCONSISTENCIA_CONTABILIZACAO"
            " (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO)"
            " VALUES (:1, :2, :3, :4, :5, :6)",
            {Variant(static_cast<long long>(i.codigo_empresa)), Variant::FromDate(i.data),
             Variant(i.chave), Variant(i.especie), Variant(i.documento),
             Variant(i.descricao_erro)});
    }
}

// Takes the first column of the first row as it comes, without converting it, so it serves text
// results too, such as the supplier's name in DESCRICAO_TITULO. No row and a null value both give
// null.
Variant number_or_null(const std::vector<std::vector<Variant>>& rows) {
    if (rows.empty() || rows[0].at(0).IsNullOrEmpty()) return Variant::Null();
    return rows[0][0];
}

// A title is settled once DATA_BAIXA is filled in; a null key or a title that does not exist
// counts as not settled.
bool title_settled(db::Connection& c, const Variant& key) {
    if (key.IsNullOrEmpty()) return false;
    auto rows = c.query("SELECT DATA_BAIXA FROM VESKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :1",
                        {Variant(key.AsFloat())});
    return !rows.empty() && !rows[0].at(0).IsNullOrEmpty();
}

// Rounds to cents, halves away from zero, to clear the floating-point remainder that sums and
// subtractions leave.
double round2(double v) { return std::round(v * 100) / 100; }

// The net value the title's payments paid, reversed payments subtracted.
double paid_net_value(db::Connection& c, const Variant& key) {
    if (key.IsNullOrEmpty()) return 0;
    // Payments of 100 and 40, the second with ESTORNO 1, give 60. SUM over no payments still
    // returns one row holding null, which becomes 0 below.
    auto rows = c.query(
        "SELECT SUM(CASE WHEN NVL(ESTORNO, 0) <> 0 THEN -VALOR_LIQUIDO ELSE VALOR_LIQUIDO END)"
        " FROM VESKA_FIN.PAGAMENTO_TITULO WHERE SEQUENCIAL_TITULO_PAGAR = :1",
        {Variant(key.AsFloat())});
    Variant v = number_or_null(rows);
    return v.IsNull() ? 0 : round2(v.AsFloat());
}

// The title's cost rows rebuilt from the invoice's distribution, in cents: each row of the
// invoice scaled by the title's value over the invoice's total, the last taking the remainder.
void invoice_costs_to_title(db::Connection& c, const Variant& invoice, const Variant& key) {
    if (invoice.IsNullOrEmpty() || key.IsNullOrEmpty()) return;
    const Variant title_key(key.AsFloat());
    // The old rows go first, so running this again replaces them instead of adding to them. It
    // also means that the returns below leave the title without cost rows: when the title is
    // missing, the invoice has no distribution, or the distribution adds up to zero.
    c.execute("DELETE FROM VESKA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :1", {title_key});
    auto title = c.query("SELECT NVL(VALOR, 0) FROM VESKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :1",
                         {title_key});
    if (title.empty()) return;
    // The fixed order makes the same row take the remainder on each run over the same data.
    auto rows = c.query(
        "SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, NVL(VALOR, 0) FROM VESKA_MAT.CUSTO_NOTA_ENTRADA"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :1 ORDER BY CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO",
        {Variant(invoice.AsFloat())});
    // The shares are worked out in whole cents so that they can add up to the title's value
    // exactly.
    const long long value = std::llround(title.at(0).at(0).AsFloat() * 100);
    long long total = 0;
    for (const auto& r : rows) total += std::llround(r.at(2).AsFloat() * 100);
    // A total of zero would otherwise be the divisor of each share below.
    if (rows.empty() || total == 0) return;
    long long given = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        // The product is formed in double because two amounts in cents multiplied as integers
        // could overflow long long.
        const long long part = std::llround(static_cast<double>(std::llround(rows[i].at(2).AsFloat() * 100)) * static_cast<double>(value) / static_cast<double>(total));
        // The last row gets what is left, not its own rounded share. A title of 100.00 over three
        // equal rows of 1.00 has value 10000 and total 300: the first two take 3333 cents each and
        // the last 3334.
        const long long share = i + 1 == rows.size() ? value - given : part;
        given += share;
        c.execute(
            "INSERT INTO VESKA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR,"
            " CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (VESKA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :1, :2, :3, :4)",
            {title_key, rows[i].at(0), rows[i].at(1), Variant(static_cast<double>(share) / 100)});
    }
}

// The digits of a CNPJ or CPF in their mask; a text of another length is kept as it is.
std::string format_document(const std::string& text, const std::string& mask) {
    const std::string digits = only_digits(text);
    size_t wanted = 0;
    for (char ch : mask)
        if (ch == '9') ++wanted;
    // With the counts equal, the loop below uses each digit once and cannot read past the end:
    // 12345678901 in the CPF mask gives 123.456.789-01. Otherwise the original text is returned,
    // not its digits.
    if (digits.size() != wanted) return text;
    std::string out;
    size_t i = 0;
    for (char ch : mask) out += ch == '9' ? digits[i++] : ch;
    return out;
}

}  // namespace

std::string only_digits(const std::string& text) {
    std::string digits;
    for (char ch : text)
        if (ch >= '0' && ch <= '9') digits += ch;
    return digits;
}

// Removes the error number at the start of an Oracle message: "ORA-20001: texto" becomes "texto".
// Only the first prefix goes; further ORA- lines in the same text stay.
std::string user_message(const std::string& text) {
    const std::string prefix = "ORA-";
    // The length is tested first so that positions 9 and 10 exist. They must hold the ':' and the
    // blank that follow the five digits at positions 4 to 8.
    if (text.size() >= 11 && text.compare(0, prefix.size(), prefix) == 0 && text[9] == ':' &&
        text[10] == ' ') {
        bool digits = true;
        for (size_t i = 4; i < 9; ++i)
            digits = digits && std::isdigit(static_cast<unsigned char>(text[i]));
        if (digits) return text.substr(11);
    }
    return text;
}

namespace {

// The receipt's texts of a supplier (or customer) over the titles of key list 0: one column of
// each title, in key order, joined by ", "; with a day, only the titles paid on that day.
Variant receipt_titles_text(db::Connection& c, const Args& a, const std::string& column) {
    if (a[0].IsNullOrEmpty()) return Variant::Null();
    // The caller must have put the title keys into VESKA.CLAUSULA_IN under key 0 beforehand. A
    // title's customer code, when it has one, is compared in place of its supplier code.
    std::string sql =
        "SELECT " + column + " FROM VESKA_FIN.TITULO_PAGAR T"
        " WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM VESKA.CLAUSULA_IN WHERE CHAVE = 0)"
        " AND NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) = :1";
    std::vector<Variant> params{Variant(a[0].AsFloat())};
    // Adds the value and returns its placeholder in one step, so the numbers stay right whichever
    // conditions are present: the day is bound as :2 and :3 with two arguments, and as :5 and :6
    // with five.
    auto bind = [&params](const Variant& value) {
        params.push_back(value);
        return ":" + std::to_string(params.size());
    };
    // With the payee's kind ('C' customer, else supplier), the company and the settled state,
    // only the titles of that one receipt.
    if (a.size() == 5) {
        // A null kind means supplier. The kind matters because a customer and a supplier may have
        // the same code, and the code alone would match the titles of both.
        sql += " AND CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN 'C' ELSE 'F' END = " +
               bind(a[2].IsNullOrEmpty() ? Variant("F") : a[2]);
        sql += " AND T.CODIGO_EMPRESA = " + bind(a[3]);
        sql += " AND CASE WHEN T.DATA_BAIXA IS NOT NULL THEN 1 ELSE 0 END = " + bind(a[4]);
    }
    if (!a[1].IsNullOrEmpty()) {
        const TDateTime day = std::floor(a[1].AsDateTime());
        // EXISTS lists a title once even when several payments were made on that day, where a join
        // would repeat it.
        sql += " AND EXISTS (SELECT 1 FROM VESKA_FIN.PAGAMENTO_TITULO P"
               " WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
               " AND P.DATA_PAGAMENTO >= " + bind(Variant::FromDate(day));
        sql += " AND P.DATA_PAGAMENTO < " + bind(Variant::FromDate(day + 1)) + ")";
    }
    sql += " ORDER BY T.SEQUENCIAL_TITULO_PAGAR";
    std::string text;
    for (const auto& row : c.query(sql, params)) {
        // Titles with a null value in the column are passed over, so no empty place is left
        // between commas.
        if (row.at(0).IsNullOrEmpty()) continue;
        if (!text.empty()) text += ", ";
        text += row[0].AsString();
    }
    return text.empty() ? Variant::Null() : Variant(text);
}

// A state registration: its digits grouped in threes by dots; a text with letters ("ISENTO")
// stays as it is.
std::string format_registration(const std::string& text) {
    // One letter anywhere is enough to keep the whole text, digits and punctuation included.
    for (unsigned char ch : text)
        if (std::isalpha(ch)) return text;
    const std::string digits = only_digits(text);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // Groups are counted from the left, so a short one comes last: 1234567 becomes 123.456.7.
        if (i > 0 && i % 3 == 0) out += '.';
        out += digits[i];
    }
    return out;
}

}  // namespace

StoredPackages::StoredPackages(db::Connection& c) : state_(std::make_shared<State>()) {
    // The lambdas capture this copy and not `this`, so they never refer back to the StoredPackages
    // object.
    std::shared_ptr<State> st = state_;

    // A null company raises before anything is assigned, so the company set earlier stays in
    // force.
    c.register_function("VESKA.PKG_VESKA.SET_EMPRESA", 1, [st](db::Connection&, const Args& a) {
        if (a[0].IsNullOrEmpty())
            throw Exception("VESKA.PKG_VESKA.SET_EMPRESA: o código da empresa é nulo");
        st->company = static_cast<int64_t>(std::llround(a[0].AsFloat()));
        return Variant::Null();
    });
    c.register_function("VESKA.PKG_VESKA.GET_EMPRESA", 0, [st](db::Connection&, const Args&) {
        return Variant(static_cast<long long>(st->company));
    });
    // These three take the connection handed over at the call and keep no state, so a changed
    // permission row is seen by the next query.
    c.register_function("VESKA.PKG_VESKA.GET_NO_INSERT", 0,
                        [](db::Connection& conn, const Args&) { return prohibition(conn, "NO_INSERT"); });
    c.register_function("VESKA.PKG_VESKA.GET_NO_UPDATE", 0,
                        [](db::Connection& conn, const Args&) { return prohibition(conn, "NO_UPDATE"); });
    c.register_function("VESKA.PKG_VESKA.GET_NO_DELETE", 0,
                        [](db::Connection& conn, const Args&) { return prohibition(conn, "NO_DELETE"); });

    c.register_function("VESKA.PKG_ERRO.MENSAGEM_ERRO", 1, [](db::Connection&, const Args& a) {
        if (a[0].IsNullOrEmpty()) return Variant::Null();
        return Variant(user_message(a[0].AsString()));
    });
    // Accepts the call so that SQL naming it still runs, but changes no setting.
    c.register_function("VESKA.SET_NLS_PARAMETERS", 0,
                        [](db::Connection&, const Args&) { return Variant::Null(); });

    // Writing does not empty the list: a second call without ZERA_INCONSISTENCIA in between
    // inserts the same items again.
    c.register_function("VESKA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", 0,
                        [st](db::Connection& conn, const Args&) {
                            write_inconsistencies(conn, st->kept);
                            return Variant::Null();
                        });
    c.register_function("VESKA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", 0,
                        [st](db::Connection&, const Args&) {
                            st->kept.clear();
                            return Variant::Null();
                        });

    c.register_function("VESKA.SO_NUMERO", 1, [](db::Connection&, const Args& a) {
        if (a[0].IsNullOrEmpty()) return Variant::Null();
        std::string digits = only_digits(a[0].AsString());
        // Text without digits gives null and not an empty string, as Oracle itself treats the two
        // alike.
        return digits.empty() ? Variant::Null() : Variant(digits);
    });

    c.register_function("VESKA_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR", 5,
                        [](db::Connection& conn, const Args& a) { return due_date_released(conn, a); });

    // The payable titles' stand-ins (their behaviour is told in host/schema/VESKA_FIN.sql).
    c.register_function("VESKA.PERMISSAO_EMPRESA", 1, [](db::Connection& conn, const Args& a) {
        // A null company is not permitted, and neither is one without a row in
        // EMPRESAS_PERMITIDAS.
        if (a[0].IsNullOrEmpty()) return Variant(0);
        auto rows = conn.query("SELECT COUNT(*) FROM VESKA.EMPRESAS_PERMITIDAS WHERE CODIGO_EMPRESA = :1",
                               {Variant(a[0].AsFloat())});
        return Variant(!rows.empty() && rows[0].at(0).AsInteger() > 0 ? 1 : 0);
    });
    c.register_function("VESKA.FORMATA_CNPJ", 1, [](db::Connection&, const Args& a) {
        if (a[0].IsNullOrEmpty()) return Variant::Null();
        return Variant(format_document(a[0].AsString(), "99.999.999/9999-99"));
    });
    c.register_function("VESKA.FORMATA_CPF", 1, [](db::Connection&, const Args& a) {
        if (a[0].IsNullOrEmpty()) return Variant::Null();
        return Variant(format_document(a[0].AsString(), "999.999.999-99"));
    });
    c.register_function("VESKA_FIN.VALOR_INDICE", 2, [](db::Connection& conn, const Args& a) {
        return Variant(quotation(conn, a[0], a[1]));
    });
    c.register_function("VESKA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO", 3,
                        [](db::Connection& conn, const Args& a) { return Variant(paid_in_currency(conn, a[0], a[1], a[2])); });
    c.register_function("VESKA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO", 2,
                        [](db::Connection& conn, const Args& a) { return Variant(open_in_own_currency(conn, a[0], a[1])); });
    // Without a day: what is open, and what was paid, of everything entered.
    c.register_function("VESKA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO", 1, [](db::Connection& conn, const Args& a) {
        return Variant(open_in_own_currency(conn, a[0], Variant::Null()));
    });
    c.register_function("VESKA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO", 1, [](db::Connection& conn, const Args& a) {
        return Variant(paid_in_currency(conn, a[0], Variant::Null(), Variant::Null()));
    });
    // A type is the user's unless VESKA_FIN.OCORRENCIA_PAGAR_BLOQUEIO names it for the user.
    c.register_function("VESKA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO", 1, [](db::Connection& conn, const Args& a) {
        auto rows = conn.query("SELECT COUNT(*) FROM VESKA_FIN.OCORRENCIA_PAGAR_BLOQUEIO"
                               " WHERE ID_OCORRENCIA_PAGAR = :1 AND UPPER(TRIM(USUARIO)) = UPPER(USER)",
                               {Variant(a[0].IsNullOrEmpty() ? 0.0 : a[0].AsFloat())});
        // The table lists what is blocked, so the answer is turned round: a row found gives 0,
        // none gives 1.
        return Variant(rows.at(0).at(0).AsInteger() > 0 ? 0 : 1);
    });
    // A receivable's open part: its value less what was received (the day is not read).
    c.register_function("VESKA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO", 2, [](db::Connection& conn, const Args& a) {
        auto r = conn.query("SELECT NVL(VALOR, 0) - NVL(VALOR_RECEBIDO, 0) FROM VESKA_FIN.TITULO_RECEBER"
                            " WHERE SEQUENCIAL_TITULO_RECEBER = :1",
                            {a[0]});
        // A title that does not exist has nothing open and answers 0, not null.
        return r.empty() ? Variant(0.0) : Variant(round2(r[0][0].AsFloat()));
    });
    c.register_function("VESKA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO", 2,
                        [](db::Connection& conn, const Args& a) { return Variant(updated_in_own_currency(conn, a[0], a[1])); });
    // A settled title's net value is what it was paid; an open one's, what it costs today.
    c.register_function("VESKA_FIN.VALOR_LIQUIDO_PAGAR", 1, [](db::Connection& conn, const Args& a) {
        // The settled state chooses the source: the sum of the payments made, or the updated value
        // for the current day.
        if (title_settled(conn, a[0])) return Variant(paid_net_value(conn, a[0]));
        // The day comes from the database's clock and not this machine's, and TRUNC removes its
        // time.
        auto today = conn.query("SELECT TRUNC(SYSDATE) FROM DUAL");
        return Variant(updated_in_own_currency(conn, a[0], today.at(0).at(0)));
    });
    c.register_function("VESKA_FIN.DESCRICAO_TITULO", 1, [](db::Connection& conn, const Args& a) {
        if (a[0].IsNullOrEmpty()) return Variant::Null();
        return number_or_null(conn.query(
            "SELECT F.RAZAO_SOCIAL FROM VESKA_FIN.TITULO_PAGAR T JOIN VESKA_MAT.FORNECEDOR F"
            " ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR WHERE T.SEQUENCIAL_TITULO_PAGAR = :1",
            {Variant(a[0].AsFloat())}));
    });
    // Lists the titles paid by one bank movement, each as its kind and number: kind A with title
    // 10 and kind B with title 11 give "A 10, B 11". The outer join keeps titles that have no
    // kind.
    c.register_function("VESKA_FIN.F_TITULOS_PAGOS_CHEQUE", 1, [](db::Connection& conn, const Args& a) {
        if (a[0].IsNullOrEmpty()) return Variant::Null();
        auto rows = conn.query(
            "SELECT E.CODIGO_ESPECIE, T.NUMERO_TITULO FROM VESKA_FIN.PAGAMENTO_TITULO P"
            " JOIN VESKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR"
            " LEFT OUTER JOIN VESKA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
            " WHERE P.SEQUENCIAL_MOVIMENTO_BANCARIO = :1 ORDER BY T.NUMERO_TITULO",
            {Variant(a[0].AsFloat())});
        std::string texto;
        for (const auto& r : rows) texto += (texto.empty() ? "" : ", ") + r[0].AsString() + " " + r[1].AsString();
        return Variant(texto);
    });
    // The work is in the rows rewritten for the title; the null returned carries no result.
    c.register_function("VESKA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR", 3,
                        [](db::Connection& conn, const Args& a) {
                            invoice_costs_to_title(conn, a[0], a[1]);
                            return Variant::Null();
                        });
    c.register_function("VESKA.FORMATA_RG_INSCRICAO", 1, [](db::Connection&, const Args& a) {
        if (a[0].IsNullOrEmpty()) return Variant::Null();
        return Variant(format_registration(a[0].AsString()));
    });
    // (payee code, day) as the package has them, and (payee code, day, payee kind, company,
    // settled) for one receipt's titles.
    const std::pair<const char*, const char*> concatenations[] = {
        {"CONCATENA_NUMERO_TITULO", "T.NUMERO_TITULO"},
        {"CONCATENA_DATA_EMISSAO", "TO_CHAR(T.DATA_EMISSAO, 'DD/MM/YYYY')"},
        {"CONCATENA_DATA_VENCIMENTO", "TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY')"},
        {"CONCATENA_OBS_TITULO_RECIBO", "T.OBSERVACAO"}};
    // Each name is registered with both numbers of arguments over the same helper, which tells the
    // two forms apart by the size of its argument list. The column text is copied into each lambda
    // because the loop variable is gone by the time the function is called.
    for (const auto& [name, column] : concatenations)
        for (int arity : {2, 5})
            c.register_function(std::string("VESKA_FIN.PKG_TITULO_PAGAR.") + name, arity,
                                [column = std::string(column)](db::Connection& conn, const Args& a) {
                                    return receipt_titles_text(conn, a, column);
                                });
    // The block flag wins over the stored status: a supplier with BLOQUEADO 1 answers 'B' whatever
    // SITUACAO says. An unknown supplier gives null.
    c.register_function("VESKA_MAT.SITUACAO_FORNECEDOR", 1, [](db::Connection& conn, const Args& a) {
        if (a[0].IsNullOrEmpty()) return Variant::Null();
        auto rows = conn.query(
            "SELECT CASE WHEN NVL(BLOQUEADO, 0) = 1 THEN 'B' ELSE SITUACAO END"
            " FROM VESKA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :1",
            {Variant(a[0].AsFloat())});
        return number_or_null(rows);
    });
    register_cost_distribution_packages(c);
    register_invoice_packages(c);
    // A title's values read the database and their arguments alone: within one statement's run
    // (a list's page, a title's payments) the same title and day are worked out once.
    const std::pair<const char*, int> alike[] = {
        {"VESKA_FIN.VALOR_INDICE", 2},
        {"VESKA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO", 3},
        {"VESKA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO", 2},
        {"VESKA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO", 1},
        {"VESKA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO", 1},
        {"VESKA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO", 2},
    };
    // Add a function here only if its answer depends on nothing but its arguments and the data
    // read. Name and number of arguments must match a registration above; the two forms of
    // VALOR_ABERTO are therefore listed separately.
    for (const auto& [name, arity] : alike) c.answers_alike(name, arity);
}

int64_t StoredPackages::current_company() const { return state_->company; }

// Sets the same value as SET_EMPRESA, so the next GET_EMPRESA in SQL sees it.
void StoredPackages::set_current_company(int64_t company) { state_->company = company; }

// Only stores the item in memory; nothing reaches the table until GRAVA_INCONSISTENCIA is called.
void StoredPackages::keep_inconsistency(Inconsistencia item) {
    state_->kept.push_back(std::move(item));
}

// Returns a copy, so the caller's list does not change when items are added or cleared later.
std::vector<Inconsistencia> StoredPackages::kept_inconsistencies() const { return state_->kept; }

}  // namespace host
