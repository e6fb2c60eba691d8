// The back side of the cheque screen's cheques: the titles each cheque pays, from the line of
// its amount in words on, one cheque per place of the bank's cheque page; a cheque that pays no
// title leaves its place to the next.
#include "banking/U_Impressao_Cheque_Dravine.h"
#include "banking/cheque_text.h"

// The titles a cheque's movement pays, in the order of their payments.
const char* const TF_Impressao_Cheque_Dravine::kConsultaVerso =
    "SELECT TRIM(T.NUMERO_TITULO) NUMERO_TITULO, TRIM(T.NUMERO_TITULO_BANCO) NUMERO_TITULO_BANCO,\n"
    "       TRIM(E.CODIGO_ESPECIE) CODIGO_ESPECIE\n"
    "  FROM VESKA_FIN.PAGAMENTO_TITULO P\n"
    "  JOIN VESKA_FIN.MOVIMENTO_BANCARIO M\n"
    "    ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = P.SEQUENCIAL_MOVIMENTO_BANCARIO\n"
    "  JOIN VESKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR\n"
    "  JOIN VESKA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
    " WHERE P.SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO\n"
    " ORDER BY M.DOCUMENTO, P.SEQUENCIAL_PAGAMENTO_TITULO";

void TF_Impressao_Cheque_Dravine::b_versoClick(TObject* Sender) {
    if (TB_Work_Cheque->Active() && !TB_Work_Cheque->IsEmpty()) Impressao_Verso(Sender);
}

void TF_Impressao_Cheque_Dravine::Impressao_Verso(TObject*) { ImprimeVersos(Fila()); }

void TF_Impressao_Cheque_Dravine::ImprimeVersos(const std::vector<ChequeFila>& cheques) {
    const Layout l = LeLayout();
    auto ajusta = [&] {
        RDprint1->Columns = l.largura * l.por_folha;
        RDprint1->Lines = l.linhas;
    };
    ajusta();
    RDprint1->Abrir();
    RDprint1->Setup();
    ajusta();
    const int linha = TB_Banco->FieldByName("LINHA_EXTENSO1")->AsInteger();
    int i = 0;
    bool nova_pagina = false;
    for (const ChequeFila& c : cheques) {
        Q_Impressao_Verso->Close();
        Q_Impressao_Verso->ParamByName("MOVIMENTO")->SetValue(Variant::FromInt64(c.chave));
        Q_Impressao_Verso->Open();
        if (Q_Impressao_Verso->IsEmpty()) continue;
        std::vector<banking::VersoTitulo> titulos;
        for (; !Q_Impressao_Verso->Eof(); Q_Impressao_Verso->Next())
            titulos.push_back({Q_Impressao_Verso->FieldByName("CODIGO_ESPECIE")->AsString(),
                               Q_Impressao_Verso->FieldByName("NUMERO_TITULO")->AsString(),
                               Q_Impressao_Verso->FieldByName("NUMERO_TITULO_BANCO")->AsString()});
        if (nova_pagina) {
            RDprint1->Novapagina();
            nova_pagina = false;
        }
        const int coluna = l.largura * i + 5;
        for (const banking::PlacedText& t : banking::verso_texts(banking::verso_titles(titulos)))
            RDprint1->Imp(linha + t.line, coluna + t.column, t.text);
        if (++i >= l.por_folha) {
            i = 0;
            nova_pagina = true;
        }
    }
    RDprint1->Fechar();
}
