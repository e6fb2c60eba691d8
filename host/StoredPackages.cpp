#include "host/StoredPackages.h"

#include <cctype>
#include <cmath>

#include "platform/core/Exceptions.h"
#include "platform/core/Variant.h"
#include "platform/db/Connection.h"

namespace host {

struct StoredPackages::State {
    int64_t company = 1;
    std::vector<Inconsistencia> kept;
};

namespace {

using Args = std::vector<Variant>;

// GET_NO_INSERT and its kin: a prohibition is 1 only when the user's row says 1.
Variant prohibition(db::Connection& c, const char* column) {
    auto rows = c.query(std::string("SELECT ") + column +
                        " FROM VESKA.PERMISSAO_USUARIO WHERE USUARIO = USER");
    if (rows.empty() || rows[0].at(0).IsNullOrEmpty()) return Variant(0);
    return Variant(rows[0][0].AsInteger() == 1 ? 1 : 0);
}

Variant due_date_released(db::Connection& c, const Args& a) {
    for (const Variant& v : a)
        if (v.IsNullOrEmpty()) return Variant(0);
    TDateTime day = std::floor(a[4].AsDateTime());
    auto rows = c.query(
        "SELECT COUNT(*) FROM VESKA_FIN.LIBERACAO_VENCIMENTO_PAGAR"
        " WHERE CODIGO_EMPRESA = :1 AND CODIGO_FORNECEDOR = :2 AND NUMERO_TITULO = :3"
        " AND USUARIO_LIBERADO = :4 AND DATA_VENCIMENTO >= :5 AND DATA_VENCIMENTO < :6",
        {Variant(a[0].AsFloat()), Variant(a[1].AsFloat()), Variant(a[2].AsString()),
         Variant(a[3].AsString()), Variant::FromDate(day), Variant::FromDate(day + 1)});
    return Variant(!rows.empty() && rows[0].at(0).AsInteger() > 0 ? 1 : 0);
}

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

}  // namespace

std::string only_digits(const std::string& text) {
    std::string digits;
    for (char ch : text)
        if (ch >= '0' && ch <= '9') digits += ch;
    return digits;
}

std::string user_message(const std::string& text) {
    const std::string prefix = "ORA-";
    if (text.size() >= 11 && text.compare(0, prefix.size(), prefix) == 0 && text[9] == ':' &&
        text[10] == ' ') {
        bool digits = true;
        for (size_t i = 4; i < 9; ++i)
            digits = digits && std::isdigit(static_cast<unsigned char>(text[i]));
        if (digits) return text.substr(11);
    }
    return text;
}

StoredPackages::StoredPackages(db::Connection& c) : state_(std::make_shared<State>()) {
    std::shared_ptr<State> st = state_;

    c.register_function("VESKA.PKG_VESKA.SET_EMPRESA", 1, [st](db::Connection&, const Args& a) {
        if (a[0].IsNullOrEmpty())
            throw Exception("VESKA.PKG_VESKA.SET_EMPRESA: the company code is null");
        st->company = static_cast<int64_t>(std::llround(a[0].AsFloat()));
        return Variant::Null();
    });
    c.register_function("VESKA.PKG_VESKA.GET_EMPRESA", 0, [st](db::Connection&, const Args&) {
        return Variant(static_cast<long long>(st->company));
    });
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
    c.register_function("VESKA.SET_NLS_PARAMETERS", 0,
                        [](db::Connection&, const Args&) { return Variant::Null(); });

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
        return digits.empty() ? Variant::Null() : Variant(digits);
    });

    c.register_function("VESKA_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR", 5,
                        [](db::Connection& conn, const Args& a) { return due_date_released(conn, a); });
}

int64_t StoredPackages::current_company() const { return state_->company; }

void StoredPackages::keep_inconsistency(Inconsistencia item) {
    state_->kept.push_back(std::move(item));
}

std::vector<Inconsistencia> StoredPackages::kept_inconsistencies() const { return state_->kept; }

}  // namespace host
