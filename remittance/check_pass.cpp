#include "remittance/check_pass.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/db/Connection.h"
#include "platform/db/Cursor.h"
#include "platform/db/Database.h"
#include "platform/db/ParamScanner.h"
#include "platform/db/Query.h"
#include "platform/db/ReadSnapshot.h"
#include "remittance/batch_columns.h"
#include "routines/U_VESKA.h"

namespace remittance {

namespace {

// The per-item lookups: each statement is built once and run again for every item. Whether a
// title is settled is read for all the payment's items at once (the lookups run in one snapshot,
// so each item's answer is the one its own query would give); a title of Q_Arquivo that is not
// among the payment's items is looked up on its own.
class ConsultasItem {
public:
    ConsultasItem(const GeneratorParts& Pecas, int64_t pagamento)
        : liquidado_(consulta()), pessoa_(consulta()), no_banco_(consulta()) {
        le_no_banco(Pecas, pagamento);
        liquidado_->SQL.Add("select " + Pecas.Programa + " sequencial_titulo_pagar");
        liquidado_->SQL.Add("  from veska_fin.titulo_pagar");
        liquidado_->SQL.Add("  where sequencial_titulo_pagar = :sequencial");
        liquidado_->SQL.Add("    and data_baixa is not null");
        pessoa_->SQL.Add("select " + Pecas.Programa + " tipo_pessoa");
        pessoa_->SQL.Add("  from veska_mat.fornecedor");
        pessoa_->SQL.Add(" where codigo_fornecedor = :codigo_fornecedor");

        // Read straight from the connection's cursor: only two numbers a row, no dataset rows.
        TDatabase* banco = TDatabase::Find("Data_Base");
        if (!banco) throw EDatabaseError("the database \"Data_Base\" is not open");
        // Its lines as a query's SQL holds them, so the statement is traced and cached as before.
        const db::ScannedSql itens = db::scan_params(
            "select " + Pecas.Programa + " t.sequencial_titulo_pagar,\r\n"
            "       case when t.data_baixa is not null then 1 else 0 end liquidado\r\n"
            "  from veska_fin.item_pagamento_eletronico i\r\n"
            "  join veska_fin.titulo_pagar t on t.sequencial_titulo_pagar = i.sequencial_titulo_pagar\r\n"
            " where i.sequencial_pagamento = :sequencial_pagamento\r\n");
        std::vector<Variant> valores{Variant::FromInt64(pagamento)};
        std::unique_ptr<db::Cursor> cursor = banco->connection().open_cursor(itens, valores, kLeitura);
        std::vector<db::PackedRow> linhas;
        linhas.reserve(kLeitura);
        while (!cursor->at_end()) {
            linhas.clear();
            if (cursor->fetch(kLeitura, linhas) == 0) break;
            for (const db::PackedRow& linha : linhas) liquidados_.emplace_back(numero(linha, 0), numero(linha, 1) == 1);
        }
        cursor.reset();
        // By title (the rows of one title, one title read twice, say the same); the items mostly
        // come in their titles' order already.
        const auto por_titulo = [](const auto& x, const auto& y) { return x.first < y.first; };
        if (!std::is_sorted(liquidados_.begin(), liquidados_.end(), por_titulo))
            std::sort(liquidados_.begin(), liquidados_.end(), por_titulo);
    }

    bool titulo_liquidado(double titulo) {
        const auto it = std::lower_bound(liquidados_.begin(), liquidados_.end(), titulo,
                                         [](const auto& x, double t) { return x.first < t; });
        if (it != liquidados_.end() && it->first == titulo) return it->second;
        TQuery& q = *liquidado_;
        q.Close();
        q.ParamByName("sequencial")->SetAsFloat(titulo);
        q.Open();
        return !q.IsEmpty();
    }

    // What the bank already holds of the item, and whether its amount fits its title's open value.
    struct NoBanco {
        // Another sent batch where the same payment (the item's modality row) waits for the bank,
        // or one whose bank accepted it; another row of the title pays its own part.
        std::string outra_remessa;
        std::string aceito_em;
        double aberto = 0;          // what the title costs on the batch's payment date
    };
    NoBanco no_banco(const Variant& item) const {
        if (item.IsNullOrEmpty()) return {};
        const auto it = no_banco_por_item_.find(item.AsInt64());
        return it == no_banco_por_item_.end() ? NoBanco{} : it->second;
    }

    std::string tipo_pessoa(double fornecedor) {
        TQuery& q = *pessoa_;
        q.Close();
        q.ParamByName("codigo_fornecedor")->SetAsFloat(fornecedor);
        q.Open();
        return q.IsEmpty() ? std::string() : q.FieldByName("TIPO_PESSOA")->AsString();
    }

private:
    // What the bank holds of each item of the batch and what its title still owes, read at once.
    void le_no_banco(const GeneratorParts& Pecas, int64_t pagamento) {
        no_banco_->SQL.Add("select " + Pecas.Programa + " i.sequencial_item_pagamento,");
        using Coluna = std::pair<const char*, const char*>;  // the other item's answer, the column
        for (const auto& [retorno, coluna] :
             {Coluna{"i2.retorno is null", "outra_remessa"}, Coluna{"i2.retorno in ('O', 'F')", "aceito_em"}}) {
            // (read only for a modality row with an item in another batch, rare in a batch)
            no_banco_->SQL.Add("       case when exists (select 1 from veska_fin.item_pagamento_eletronico o");
            no_banco_->SQL.Add("                          where o.id_titulo_pagar_modalidade = i.id_titulo_pagar_modalidade");
            no_banco_->SQL.Add("                            and o.sequencial_pagamento <> i.sequencial_pagamento) then");
            no_banco_->SQL.Add("       (select max(nvl(p2.nome_arquivo, to_char(p2.sequencial_pagamento)))");
            no_banco_->SQL.Add("          from veska_fin.item_pagamento_eletronico i2");
            no_banco_->SQL.Add("          join veska_fin.pagamento_eletronico p2 on p2.sequencial_pagamento = i2.sequencial_pagamento");
            no_banco_->SQL.Add("         where i2.id_titulo_pagar_modalidade = i.id_titulo_pagar_modalidade");
            no_banco_->SQL.Add("           and i2.sequencial_pagamento <> i.sequencial_pagamento");
            no_banco_->SQL.Add("           and p2.situacao = 'E' and " + std::string(retorno) + ") end " + coluna + ",");
        }
        // What is still owed of the title (its value less what was paid of it), with every
        // surcharge it may be paid with on the payment date.
        // (the package is asked only of a title with a payment: a batch's titles mostly have none)
        no_banco_->SQL.Add("       nvl(t.valor, 0) - case when exists (select 1 from veska_fin.pagamento_titulo g");
        no_banco_->SQL.Add("                                           where g.sequencial_titulo_pagar = t.sequencial_titulo_pagar)");
        no_banco_->SQL.Add("                          then veska_fin.pkg_titulo_pagar.valor_pago(t.sequencial_titulo_pagar) else 0 end");
        no_banco_->SQL.Add("         + nvl(t.multa, 0) + nvl(t.valor_juros, 0) + nvl(t.taxa_boleto, 0) + nvl(t.despesas, 0)");
        no_banco_->SQL.Add("         + case when p.data_pagamento > t.data_vencimento");
        no_banco_->SQL.Add("                then nvl(t.mora_diaria, 0) * (p.data_pagamento - t.data_vencimento) else 0 end aberto");
        no_banco_->SQL.Add("  from veska_fin.item_pagamento_eletronico i");
        no_banco_->SQL.Add("  join veska_fin.pagamento_eletronico p on p.sequencial_pagamento = i.sequencial_pagamento");
        no_banco_->SQL.Add("  join veska_fin.titulo_pagar t on t.sequencial_titulo_pagar = i.sequencial_titulo_pagar");
        no_banco_->SQL.Add(" where i.sequencial_pagamento = :sequencial_pagamento");
        no_banco_->ParamByName("sequencial_pagamento")->SetAsLargeInt(pagamento);
        no_banco_->Open();
        for (no_banco_->First(); !no_banco_->Eof(); no_banco_->Next()) {
            TQuery& q = *no_banco_;
            no_banco_por_item_[q.FieldByName("SEQUENCIAL_ITEM_PAGAMENTO")->AsLargeInt()] = {
                Trim(q.FieldByName("OUTRA_REMESSA")->AsString()), Trim(q.FieldByName("ACEITO_EM")->AsString()),
                q.FieldByName("ABERTO")->AsFloat()};
        }
        no_banco_->Close();
    }

    static constexpr size_t kLeitura = 1024;  // rows read from the cursor at a time

    // A number of the row; a value stored as no number is read through its Variant.
    static double numero(const db::PackedRow& linha, size_t i) {
        const db::PackedRow::Cell c = linha.cell(i);
        switch (c.type()) {
            case VarType::Int64:
            case VarType::Integer:
            case VarType::SmallInt:
            case VarType::Byte: return static_cast<double>(c.integer());
            case VarType::Double: return c.real();
            default: return linha.get(i).AsFloat();
        }
    }

    std::unique_ptr<TQuery> liquidado_;
    std::unique_ptr<TQuery> pessoa_;
    std::unique_ptr<TQuery> no_banco_;
    std::unordered_map<int64_t, NoBanco> no_banco_por_item_;  // the batch's items, read at once
    std::vector<std::pair<double, bool>> liquidados_;  // the payment's titles, by title: settled or not
};

// The columns of a tax that its record must not send empty, as the rejection names them.
constexpr std::pair<const char*, const char*> kCamposTributo[] = {
    {"CODIGO_RECEITA_TRIBUTO", "o código da receita"},
    {"ID_CONTRIBUINTE", "o CNPJ/CPF do contribuinte"},
};

}  // namespace

std::string modalidade_fora_do_leiaute(const std::string& kind, const std::string& leiaute) {
    return "Modalidade de pagamento " + kind + " não existe no leiaute do " + leiaute + ": o pagamento não pode ser gravado!";
}

// Every row is checked; each problem is one log row, and the pass never stops early. A rule that
// holds for every bank is a line of this loop (in the place its rejection row takes in the log);
// one that reads the database reads it in ConsultasItem, once for the whole batch, in the pass's
// snapshot. A rule of one bank is that layout's ValidaItem.
void valida_itens(RemittanceRun& Run, const GeneratorParts& Pecas) {
    bool valida_documento = false;
    if (Pecas.ValidaDocumento) {
        const Variant chave = GetParametroConfig("validar_cnpj_cpf");
        valida_documento = !chave.IsNullOrEmpty() && chave.AsFloat() == 1;
    }
    // The per-item lookups read one state of the database; a log row commits itself.
    const db::ReadSnapshot snapshot;
    ConsultasItem consultas(Pecas, Run.Envio.Q_Pagamento->FieldByName("SEQUENCIAL_PAGAMENTO")->AsLargeInt());
    TQuery& arquivo = *Run.Envio.Q_Arquivo;
    // The query stays open on its statement for the whole pass: its fields are found once.
    TField* const titulo_f = arquivo.FieldByName("SEQUENCIAL_TITULO_PAGAR");
    TField* const fornecedor_f = arquivo.FieldByName("CODIGO_FORNECEDOR");
    TField* const tipo_f = arquivo.FieldByName("TIPO");
    TField* const modalidade_f = arquivo.FieldByName("MODALIDADE_PAGAMENTO");
    TField* const valor_f = arquivo.FieldByName("VALOR_BRUTO");
    TField* const item_f = arquivo.FieldByName("SEQUENCIAL_ITEM_PAGAMENTO");
    TField* const numero_f = arquivo.FieldByName("NUMERO_TITULO");
    std::string room;
    for (arquivo.First(); !arquivo.Eof(); arquivo.Next()) {
        const double titulo = titulo_f->AsFloat();
        const double fornecedor = fornecedor_f->AsFloat();
        const bool de_titulo = vista(tipo_f, room) == "D";
        const bool liquidado = de_titulo && consultas.titulo_liquidado(titulo);
        if (liquidado) GravaLogRemessa(titulo, fornecedor, "Título já está liquidado!");
        // A payment order the bank holds is never sent twice: accepted from another sent batch or
        // waiting for the bank there (one accepted from this batch's last file is not in the item
        // query). Nor is more paid than the title owes.
        if (de_titulo) {
            const ConsultasItem::NoBanco b = consultas.no_banco(item_f->Value());
            const std::string numero = "o título " + numero_f->AsString();
            if (!b.aceito_em.empty())
                GravaLogRemessa(titulo, fornecedor,
                                "O pagamento não pode ser gravado: " + numero + " já foi aceito pelo banco na remessa " + b.aceito_em);
            if (!b.outra_remessa.empty())
                GravaLogRemessa(titulo, fornecedor,
                                "O pagamento não pode ser gravado: " + numero + " aguarda o banco na remessa " + b.outra_remessa);
            const double bruto = valor_f->AsFloat();
            if (!liquidado && std::llround(bruto * 100) > std::llround(b.aberto * 100))
                GravaLogRemessa(titulo, fornecedor,
                                "O pagamento não pode ser gravado: " + numero + " está em aberto por " +
                                    FormatFloat("#,##0.00", b.aberto) + " e o item paga " + FormatFloat("#,##0.00", bruto));
        }
        if (de_titulo && valida_documento) {
            const std::string documento = arquivo.FieldByName("CGC_FORNECEDOR")->AsString();
            if (consultas.tipo_pessoa(fornecedor) != "F") {
                Run.Senha.CheckCGC1->CGC = documento;
                if (!Run.Senha.CheckCGC1->Valid())
                    GravaLogRemessa(titulo, fornecedor, "CNPJ " + documento + " está inválido!");
            } else {
                Run.Senha.CheckCPF1->CPF = documento;
                if (!Run.Senha.CheckCPF1->Valid())
                    GravaLogRemessa(titulo, fornecedor, "CPF " + documento + " está inválido!");
            }
        }
        auto sem_modalidade = [&] {
            if ((de_titulo || !Pecas.ModalidadeSoDeTitulos) && em_branco(vista(modalidade_f, room)))
                GravaLogRemessa(titulo, fornecedor, Pecas.MensagemSemModalidade);
        };
        if (!Pecas.ModalidadeAposValidaItem) sem_modalidade();
        // A kind the layout has no records for is never written as another kind, nor left out:
        // the item is refused by its kind, and the layout's own checks, which read its kind
        // table, pass it over.
        const std::string modalidade = modalidade_f->AsString();
        const bool do_leiaute = em_branco(modalidade) || !Pecas.TemRegistros || Pecas.TemRegistros(modalidade);
        if (!do_leiaute) GravaLogRemessa(titulo, fornecedor, modalidade_fora_do_leiaute(Trim(modalidade), Pecas.Leiaute));
        // A column that does not convert as the layout's own checks read it names its item.
        try {
            if (Pecas.ValidaItem && do_leiaute) Pecas.ValidaItem(Run, arquivo);
        } catch (const EConvertError& e) {
            GravaLogRemessa(titulo, fornecedor, "O pagamento não pode ser verificado: " + e.Message);
        }
        if (Pecas.ModalidadeAposValidaItem) sem_modalidade();
        // A tax goes to the government as the clerk gave it: never zeros for the revenue code or
        // the contributor its record carries.
        if (de_titulo && do_leiaute && Pecas.RegistroTributo)
            if (const bankfile::RecordDef* tributo = Pecas.RegistroTributo(modalidade))
                for (const auto& [campo, nome] : kCamposTributo) {
                    const bankfile::Field* f = tributo->find(campo);
                    if (f != nullptr && f->from_column && em_branco(arquivo.FieldByName(campo)->AsString()))
                        GravaLogRemessa(titulo, fornecedor, "Tributo sem " + std::string(nome) + " (" + campo +
                                                                "): o pagamento não pode ser gravado!");
                }
        // A payment of nothing is not sent, whatever the layout would write for it.
        if (valor_f->IsNull() || valor_f->AsFloat() == 0)
            GravaLogRemessa(titulo, fornecedor, "O pagamento não pode ser gravado: valor do pagamento zerado");
    }
}


}  // namespace remittance
