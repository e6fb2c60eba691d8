// The plain-text copies of the cheque screen's cheques: each cheque with what it pays, numbered
// from the copy number the person gives, sent to the printer port as one file.
#include <fstream>

#include "banking/U_Impressao_Cheque_Dravine.h"
#include "banking/U_Impressao_Cheque_Dravine_Numero.h"
#include "banking/cheque_text.h"
#include "platform/core/Exceptions.h"
#include "platform/textprint/Charset.h"
#include "platform/textprint/PrinterPort.h"
#include "platform/ui/Component.h"

// The lines of a cheque's copy: the titles its movement pays, or, for a cheque that pays no
// title, the movement itself with its commitment's description.
const char* const TF_Impressao_Cheque_Dravine::kConsultaCopia =
    "SELECT RPAD(T.NUMERO_TITULO, 10) NUMERO_TITULO,\n"
    "       RPAD(VESKA_FIN.DESCRICAO_TITULO(T.SEQUENCIAL_TITULO_PAGAR), 40) RAZAO_SOCIAL,\n"
    "       P.VALOR_LIQUIDO, E.CODIGO_ESPECIE, B.NOME NOME_BANCO, M.DATA, M.NOMINAL, M.DOCUMENTO,\n"
    "       T.CODIGO_FORNECEDOR\n"
    "  FROM VESKA_FIN.PAGAMENTO_TITULO P\n"
    "  JOIN VESKA_FIN.MOVIMENTO_BANCARIO M\n"
    "    ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = P.SEQUENCIAL_MOVIMENTO_BANCARIO\n"
    "  JOIN VESKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR\n"
    "  JOIN VESKA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
    "  JOIN VESKA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE\n"
    "  JOIN VESKA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\n"
    "  JOIN VESKA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO\n"
    " WHERE P.SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO\n"
    "UNION ALL\n"
    "SELECT ' -        ', RPAD(G.DESCRICAO, 38), M.VALOR, '-', B.NOME, M.DATA, M.NOMINAL, M.DOCUMENTO, 0\n"
    "  FROM VESKA_FIN.MOVIMENTO_BANCARIO M\n"
    "  LEFT OUTER JOIN VESKA_GER.EMPENHO G ON G.CODIGO_EMPENHO = M.CODIGO_EMPENHO\n"
    "  JOIN VESKA_FIN.BANCO B ON B.CODIGO_BANCO = :BANCO\n"
    " WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO\n"
    "   AND M.CODIGO_ESPECIE_MOVIMENTO = 'CHE'\n"
    "   AND NOT EXISTS (SELECT 1 FROM VESKA_FIN.PAGAMENTO_TITULO X\n"
    "                    WHERE X.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO\n"
    "                      AND X.SEQUENCIAL_TITULO_PAGAR > 0)\n"
    " ORDER BY 8, 1";

void TF_Impressao_Cheque_Dravine::SpeedButton1Click(TObject*) { ImprimeCopias(Fila()); }

// Writes the copies of all queued cheques into one file and sends it to the port only once it is
// complete, so an error while a cheque is read or written prints nothing.
void TF_Impressao_Cheque_Dravine::ImprimeCopias(const std::vector<ChequeFila>& cheques) {
    auto* dialog = ui::create<TF_Impressao_Cheque_Dravine_Numero>(this);
    // Frees the dialog on every way out: the cancel below, an exception, or the normal end.
    struct Release {
        TF_Impressao_Cheque_Dravine_Numero* dialog;
        ~Release() { dialog->Free(); }
    } release{dialog};
    if (dialog->ShowModal() == mrCancel) return;
    // One less than the number given, because the loop counts up before it uses the value: with 5
    // entered, copia starts at 4 and the first cheque printed is copy 5.
    int copia = dialog->Numero() - 1;

    const std::string arquivo = "Cheque.txt";
    // Binary mode keeps the "\r\n" written below as it is, where text mode on Windows would add a
    // second carriage return. An earlier file of the same name is overwritten.
    std::ofstream saida(arquivo, std::ios::binary | std::ios::trunc);
    if (!saida) throw EInOutError("Não foi possível criar o arquivo " + arquivo);
    // Needed by the second half of the query, which lists a movement without titles and takes the
    // bank from this parameter; the first half reaches the bank through the movement's account.
    const int banco = CodigoBanco();
    for (const ChequeFila& c : cheques) {
        Q_Impressao->Close();
        Q_Impressao->ParamByName("BANCO")->SetValue(Variant(banco));
        Q_Impressao->ParamByName("MOVIMENTO")->SetValue(Variant::FromInt64(c.chave));
        Q_Impressao->Open();
        // Skipped before the count goes up, so the numbers have no gaps: of three cheques starting
        // at 5, with the second giving no rows, the first is copy 5 and the third copy 6.
        if (Q_Impressao->IsEmpty()) continue;
        ++copia;
        // The heading is read from the first row and must be filled before the loop below moves
        // the query to its end. The amount comes from the queued cheque and not from a sum of the
        // lines.
        banking::CopiaCheque cheque{Q_Impressao->FieldByName("NOME_BANCO")->AsString(),
                                    Edit1->Text(),
                                    Q_Impressao->FieldByName("DATA")->AsDateTime(),
                                    Q_Impressao->FieldByName("DOCUMENTO")->AsString(),
                                    c.valor,
                                    banking::cheque_words(Extenso1->Extenso(c.valor)),
                                    Q_Impressao->FieldByName("NOMINAL")->AsString()};
        std::vector<banking::CopiaLinha> linhas;
        for (; !Q_Impressao->Eof(); Q_Impressao->Next())
            linhas.push_back({Q_Impressao->FieldByName("CODIGO_ESPECIE")->AsString(),
                              Q_Impressao->FieldByName("NUMERO_TITULO")->AsString(),
                              Q_Impressao->FieldByName("RAZAO_SOCIAL")->AsString(),
                              Q_Impressao->FieldByName("VALOR_LIQUIDO")->AsCurrency()});
        // The copy goes to the port as it is: the printer gets plain letters for accents.
        for (const std::string& linha : banking::copy_lines(cheque, linhas, copia))
            saida << textprint::transliterate(linha) << "\r\n";
    }
    // Closing flushes the buffer, so a write that fails late, on a full disk for example, shows in
    // the stream's state only afterwards. The file must also be closed before it is copied to the
    // port.
    saida.close();
    if (!saida) throw EInOutError("Não foi possível gravar o arquivo " + arquivo);
    textprint::copy_file_to_port(arquivo);
}
