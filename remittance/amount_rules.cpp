/*
 * Works out what is added to and taken from a title's amount, and how a tax payment divides into
 * its parts. A row is first read into a ValoresTitulo, through a query, a field cache or
 * ColunasTitulo; regra_a or regra_b then works on those values alone. Items whose type is not "D"
 * get zero adjustments. The rules compare whole days, taking today from Date() and the payment
 * date from the caller.
 */
#include "remittance/amount_rules.h"

#include <cmath>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "remittance/batch_columns.h"

namespace remittance {

namespace {

// Whole days, as the rules count them.
double dia(TDateTime d) { return std::floor(d); }

// The dated discount: DESCONTO, or that percentage of VALOR_BRUTO.
Currency desconto_datado(const ValoresTitulo& t) {
    // With type "P", a VALOR_BRUTO of 1000.00 and a DESCONTO of 2 give 20.00; with another type
    // DESCONTO is itself the amount.
    return t.TIPO_DESCONTO == "P" ? t.VALOR_BRUTO * t.DESCONTO / Currency::FromInt(100) : t.DESCONTO;
}

// Counts the days from today, not from the payment date: 0.50 a day with the due date 10 days
// ahead gives 5.00.
Currency desconto_diario(const ValoresTitulo& t, TDateTime hoje) {
    return t.DESCONTO_DIARIO * static_cast<int64_t>(dia(t.DATA_VENCIMENTO_ORIGINAL) - dia(hoje));
}

}  // namespace

// Everything adds up here: the four surcharges whatever DIAS_ATRASO says, and the rebate with both
// discounts when their dates allow.
Ajustes regra_a(const ValoresTitulo& t, TDateTime pagamento, TDateTime hoje) {
    Ajustes r;
    r.acrescimo = t.DESPESAS + t.TAXA_BOLETO + t.VALOR_MORA + t.MULTA;
    r.desconto = t.ABATIMENTO;
    if (dia(t.DATA_DESCONTO1) >= dia(pagamento)) r.desconto = r.desconto + desconto_datado(t);
    const double vencimento = dia(t.DATA_VENCIMENTO_ORIGINAL);
    // The second test keeps the day count of desconto_diario above zero.
    if (vencimento >= dia(pagamento) && vencimento > dia(hoje)) r.desconto = r.desconto + desconto_diario(t, hoje);
    return r;
}

// Adds at most two surcharges and two discounts, the first of each pair deciding what may fill the
// second. TAXA_BOLETO takes no part.
Ajustes regra_b(const ValoresTitulo& t, TDateTime pagamento, TDateTime hoje) {
    const Currency zero;

    Currency a = t.DESPESAS, b;
    if (t.DIAS_ATRASO > 0) {
        // Late, with expenses 10, fine 20 and interest 5, the surcharge is 30: the interest is
        // left out. With no expenses it is 25, fine plus interest. MORA_DIARIA only decides; the
        // amount charged is VALOR_MORA.
        if (a != zero) {
            if (t.MULTA > zero) b = t.MULTA;
            else if (t.MORA_DIARIA > zero) b = t.VALOR_MORA;
        } else {
            a = t.MULTA;
            b = t.VALOR_MORA;
        }
    }

    const bool com_desconto_datado = dia(t.DATA_DESCONTO1) >= dia(pagamento);
    const bool com_desconto_diario = dia(t.DATA_VENCIMENTO_ORIGINAL) >= dia(pagamento) && t.DESCONTO_DIARIO > zero;

    Currency c = t.ABATIMENTO > zero ? t.ABATIMENTO : zero, d;
    // With a rebate of 10, a dated discount of 20 and a daily one of 5, the result is 30, as the
    // dated one goes first. Without the rebate both discounts count, giving 25.
    if (c != zero) {
        if (com_desconto_datado && t.DESCONTO > zero) d = desconto_datado(t);
        else if (com_desconto_diario) d = desconto_diario(t, hoje);
    } else {
        if (com_desconto_datado) c = desconto_datado(t);
        if (com_desconto_diario) d = desconto_diario(t, hoje);
    }
    return {a + b, c + d};
}

namespace {

// ColunasTitulo::valores reads the same columns by its own list, so a column added here must be
// added there too.
template <class Row>
ValoresTitulo valores_de(Row& a) {
    ValoresTitulo t;
    t.VALOR_BRUTO = dinheiro(a, "VALOR_BRUTO");
    t.DESPESAS = dinheiro(a, "DESPESAS");
    t.TAXA_BOLETO = dinheiro(a, "TAXA_BOLETO");
    t.MULTA = dinheiro(a, "MULTA");
    t.MORA_DIARIA = dinheiro(a, "MORA_DIARIA");
    t.VALOR_MORA = dinheiro(a, "VALOR_MORA");
    t.ABATIMENTO = dinheiro(a, "ABATIMENTO");
    t.DESCONTO = dinheiro(a, "DESCONTO");
    t.DESCONTO_DIARIO = dinheiro(a, "DESCONTO_DIARIO");
    t.DIAS_ATRASO = numero(a, "DIAS_ATRASO");
    t.TIPO_DESCONTO = texto(a, "TIPO_DESCONTO");
    t.DATA_DESCONTO1 = data(a, "DATA_DESCONTO1");
    t.DATA_VENCIMENTO_ORIGINAL = data(a, "DATA_VENCIMENTO_ORIGINAL");
    return t;
}

// Whether the item is a title's ("D"), its type read in place.
bool de_titulo(TQuery& a) { return texto(a, "TIPO") == "D"; }
bool de_titulo(FieldCache& a) {
    std::string room;
    return vista(a.FieldByName("TIPO"), room) == "D";
}

template <class Row>
Ajustes ajustes_de(RegraValores regra, Row& a, TDateTime pagamento) {
    if (!de_titulo(a)) return {};
    const ValoresTitulo t = valores_de(a);
    return regra == RegraValores::A ? regra_a(t, pagamento, Date()) : regra_b(t, pagamento, Date());
}

}  // namespace

ValoresTitulo valores_titulo(TQuery& a) { return valores_de(a); }
ValoresTitulo valores_titulo(FieldCache& a) { return valores_de(a); }
Ajustes ajustes_do_item(RegraValores regra, TQuery& a, TDateTime pagamento) { return ajustes_de(regra, a, pagamento); }
Ajustes ajustes_do_item(RegraValores regra, FieldCache& a, TDateTime pagamento) {
    return ajustes_de(regra, a, pagamento);
}

// Looks a column up once and keeps its pointer under i. Each index must stay tied to one name,
// since a filled slot ignores nome.
TField* ColunasTitulo::campo(size_t i, const char* nome) {
    TField*& f = campos_[i];
    if (f == nullptr) f = a_.FieldByName(nome);
    return f;
}

// valores_de of the same row, column by column in its order.
ValoresTitulo ColunasTitulo::valores() {
    auto dinheiro = [&](size_t i, const char* nome) { return Currency::FromDouble(campo(i, nome)->AsFloat()); };
    ValoresTitulo t;
    t.VALOR_BRUTO = dinheiro(0, "VALOR_BRUTO");
    t.DESPESAS = dinheiro(1, "DESPESAS");
    t.TAXA_BOLETO = dinheiro(2, "TAXA_BOLETO");
    t.MULTA = dinheiro(3, "MULTA");
    t.MORA_DIARIA = dinheiro(4, "MORA_DIARIA");
    t.VALOR_MORA = dinheiro(5, "VALOR_MORA");
    t.ABATIMENTO = dinheiro(6, "ABATIMENTO");
    t.DESCONTO = dinheiro(7, "DESCONTO");
    t.DESCONTO_DIARIO = dinheiro(8, "DESCONTO_DIARIO");
    t.DIAS_ATRASO = campo(9, "DIAS_ATRASO")->AsFloat();
    t.TIPO_DESCONTO = campo(10, "TIPO_DESCONTO")->AsString();
    t.DATA_DESCONTO1 = campo(11, "DATA_DESCONTO1")->AsDateTime();
    t.DATA_VENCIMENTO_ORIGINAL = campo(12, "DATA_VENCIMENTO_ORIGINAL")->AsDateTime();
    return t;
}

Ajustes ajustes_do_item(RegraValores regra, ColunasTitulo& a, std::string_view tipo, TDateTime pagamento,
                        std::optional<ValoresTitulo>& lidos) {
    // Cleared first, so that after an item that is not a title the caller finds it empty and not
    // holding the previous item's values.
    lidos.reset();
    if (tipo != "D") return {};
    const ValoresTitulo& t = lidos.emplace(a.valores());
    return regra == RegraValores::A ? regra_a(t, pagamento, Date()) : regra_b(t, pagamento, Date());
}

// Under rule set B a late title with expenses carries the fine or the interest, not both, as in
// regra_b. Fine and interest stay zero when there is no delay, under either set.
ParcelasTributo parcelas_tributo(RegraValores regra, const ValoresTitulo& t, Currency outras_entidades) {
    ParcelasTributo p;
    p.outras = outras_entidades;
    if (t.DIAS_ATRASO > 0) {
        const Currency zero;
        if (regra == RegraValores::A || t.DESPESAS == zero) {
            p.multa = t.MULTA;
            p.juros = t.VALOR_MORA;
        } else if (t.MULTA > zero) {
            p.multa = t.MULTA;
        } else if (t.MORA_DIARIA > zero) {
            p.juros = t.VALOR_MORA;
        }
    }
    // The principal is the remainder, so the four parts add up to VALOR_BRUTO: 1000 with fine 20,
    // interest 5 and others 75 leaves 900.
    p.principal = t.VALOR_BRUTO - p.multa - p.juros - p.outras;
    return p;
}

namespace {
template <class Row>
ParcelasTributo parcelas_de(RegraValores regra, Row& a) {
    return parcelas_tributo(regra, valores_de(a), dinheiro(a, "VALOR_OUTRAS_ENTIDADES"));
}
}  // namespace

ParcelasTributo parcelas_tributo(RegraValores regra, TQuery& a) { return parcelas_de(regra, a); }
ParcelasTributo parcelas_tributo(RegraValores regra, FieldCache& a) { return parcelas_de(regra, a); }

// Returns valor / receita in hundredths of a percent: 50.00 of 1000.00 gives 500, that is 5.00%.
// The scale of raw() cancels out, and 128 bits keep the product by 10000 from overflowing.
int64_t percentual_receita(Currency valor, Currency receita) {
    if (receita == Currency()) throw EZeroDivide("VALOR_RECEITA_BRUTA_ACUMULADA is 0");
    __int128 n = static_cast<__int128>(valor.raw()) * 10000;
    __int128 d = receita.raw();
    // Moves the sign to the numerator, as the rounding below needs a positive divisor.
    if (d < 0) {
        n = -n;
        d = -d;
    }
    __int128 q = n / d, r = n % d;
    if (r < 0) {  // floor division, so that the remainder lies in [0, d)
        q -= 1;
        r += d;
    }
    // Rounds to the nearest, an exact half going to the even neighbour: 2.5 stays 2 and 3.5
    // becomes 4.
    if (2 * r > d || (2 * r == d && q % 2 != 0)) q += 1;
    return static_cast<int64_t>(q);
}

}  // namespace remittance
