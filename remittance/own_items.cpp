/*
 * Loads a batch's items from two sources, the payment tables and the rows of an already open file
 * query, into the same ItemDoLote form, and compares the two lists. Both loaders build rows with
 * item_da_linha and sort them with ordena, and diferencas_do_lote depends on that order because it
 * walks the lists side by side. Its findings are finished sentences in Portuguese, while
 * mesmos_itens gives a plain yes or no.
 */
#include "remittance/own_items.h"

#include <algorithm>
#include <memory>

#include "platform/core/SysUtils.h"
#include "platform/db/Query.h"
#include "remittance/generation_frame.h"

namespace remittance {

namespace {

// Must stay the same order as `menor` in diferencas_do_lote, or its merge would report items as
// missing that are merely out of place.
void ordena(std::vector<ItemDoLote>& itens) {
    std::sort(itens.begin(), itens.end(),
              [](const ItemDoLote& a, const ItemDoLote& b) { return std::tie(a.tipo, a.item) < std::tie(b.tipo, b.item); });
}

ItemDoLote item_da_linha(TQuery& q) {
    ItemDoLote i;
    i.tipo = q.FieldByName("TIPO")->AsString();
    i.item = q.FieldByName("SEQUENCIAL_ITEM_PAGAMENTO")->AsLargeInt();
    i.titulo = q.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsLargeInt();
    TField* valor = q.FieldByName("VALOR_BRUTO");
    // A null amount stays an empty optional, so it remains distinct from 0.00 when the lists are
    // compared.
    if (!valor->IsNull()) i.valor = Currency::FromDouble(valor->AsFloat());
    return i;
}

std::string dinheiro_texto(Currency v) { return FormatFloat("#,##0.00", v.ToDouble()); }

std::string nome(const ItemDoLote& i) {
    return i.tipo == "T" ? "a transferência " + std::to_string(i.item) : "o título " + std::to_string(i.titulo);
}

}  // namespace

std::vector<ItemDoLote> itens_do_lote(int64_t lote) {
    auto q = consulta();
    q->SQL.Add("SELECT 'D' TIPO, I.SEQUENCIAL_ITEM_PAGAMENTO, I.SEQUENCIAL_TITULO_PAGAR, M.VALOR VALOR_BRUTO");
    q->SQL.Add("  FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO I");
    q->SQL.Add("  LEFT JOIN VESKA_FIN.TITULO_PAGAR_MODALIDADE M");
    q->SQL.Add("    ON M.ID_TITULO_PAGAR_MODALIDADE = I.ID_TITULO_PAGAR_MODALIDADE");
    q->SQL.Add(" WHERE I.SEQUENCIAL_PAGAMENTO = :lote");
    // AND binds before OR: an item without RETORNO also needs an empty AGENDADO, while a RETORNO
    // such as 'R' passes whatever AGENDADO holds. Null needs its own branch because NULL NOT IN
    // (...) is not true in SQL.
    q->SQL.Add("   AND (I.RETORNO IS NULL AND I.AGENDADO IS NULL OR I.RETORNO NOT IN ('O', 'F'))");
    q->SQL.Add("UNION ALL");
    // The column names come from the first SELECT, so these must keep its order; 0 fills the
    // title's place.
    q->SQL.Add("SELECT 'T', R.ID_ITEM_PAGAMENTO_TRANSF, 0, R.VALOR");
    q->SQL.Add("  FROM VESKA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA R");
    q->SQL.Add(" WHERE R.SEQUENCIAL_PAGAMENTO = :lote");
    q->SQL.Add("   AND NVL(R.RETORNO, ' ') NOT IN ('O', 'F')");
    q->ParamByName("lote")->SetAsLargeInt(lote);
    q->Open();
    std::vector<ItemDoLote> itens;
    for (q->First(); !q->Eof(); q->Next()) itens.push_back(item_da_linha(*q));
    ordena(itens);
    return itens;
}

std::vector<ItemDoLote> itens_da_consulta(TQuery& arquivo) {
    std::vector<ItemDoLote> itens;
    itens.reserve(static_cast<size_t>(std::max(0, arquivo.RecordCount())));
    for (arquivo.First(); !arquivo.Eof(); arquivo.Next()) itens.push_back(item_da_linha(arquivo));
    ordena(itens);
    return itens;
}

bool mesmos_itens(const std::vector<ItemDoLote>& a, const std::vector<ItemDoLote>& b) { return a == b; }

std::vector<std::string> diferencas_do_lote(const std::vector<ItemDoLote>& lote, const std::vector<ItemDoLote>& escritos,
                                            Currency gerado) {
    std::vector<std::string> d;
    auto menor = [](const ItemDoLote& a, const ItemDoLote& b) { return std::tie(a.tipo, a.item) < std::tie(b.tipo, b.item); };
    auto l = lote.begin();
    auto e = escritos.begin();
    while (l != lote.end() || e != escritos.end()) {
        // With D1, D3 in the batch and D1, D2 in the file, the D1 pair has its amounts compared,
        // D2 is reported as extra, and D3 as missing once the file's list has run out.
        if (e == escritos.end() || (l != lote.end() && menor(*l, *e))) {
            d.push_back(nome(*l) + " (item " + std::to_string(l->item) + ") é do lote e não está no arquivo");
            ++l;
        } else if (l == lote.end() || menor(*e, *l)) {
            d.push_back(nome(*e) + " (item " + std::to_string(e->item) + ") está no arquivo e não é do lote");
            ++e;
        } else {
            if (l->valor != e->valor)
                d.push_back(nome(*l) + " (item " + std::to_string(l->item) + ") vale " +
                            (l->valor ? dinheiro_texto(*l->valor) : std::string("nada")) + " no lote e " +
                            (e->valor ? dinheiro_texto(*e->valor) : std::string("nada")) + " no arquivo");
            ++l;
            ++e;
        }
    }
    if (lote.size() != escritos.size())
        d.push_back("o arquivo tem " + std::to_string(escritos.size()) + " pagamentos e o lote, " +
                    std::to_string(lote.size()) + " itens");
    Currency total;
    for (const ItemDoLote& i : lote)
        if (i.valor) total = total + *i.valor;
    // `gerado` is a figure of its own, so the totals can differ even when each item agrees.
    if (total != gerado)
        d.push_back("o total do arquivo, " + dinheiro_texto(gerado) + ", não é o dos itens do lote, " + dinheiro_texto(total));
    return d;
}

}  // namespace remittance
