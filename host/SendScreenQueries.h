#pragma once
// The statements of the send-to-bank screen, as the host designs them. Each names its
// parameters; the generators reopen Q_Arquivo, Q_Remessa and Q_Lote with their own values.
namespace host::send_screen_sql {

// Every column of the electronic batches' view plus DATA_PAGAMENTO_ARQUIVO (YYYYMMDD), for
// the batches of one situation (:SITUACAO), in payment date and batch order.
extern const char* const Q_Pagamento;

// The paying account's electronic-payment parameters joined with its company, bank, agency
// and descriptions (:SEQUENCIAL_CONTA_CORRENTE).
extern const char* const Q_Parametro;

// The batch's title items (TIPO 'D') and transfers (TIPO 'T') in 119 columns, each row also
// carrying VALOR_MORA and the batch's QTD_PAGAMENTOS and VALOR_TOTAL (:SEQUENCIAL_PAGAMENTO,
// :DATA_PAGAMENTO). It ends with the alias V of its rows so that a CNAB 240 generator can
// append a WHERE clause on V's columns; the batch totals are counted before that filter.
extern const char* const Q_Arquivo;

// The next file number of a payment date (:DATA) as REMESSA: 0 when no batch of that date has
// a file name yet, else one more than the highest number read from the names.
extern const char* const Q_Remessa;

// The distinct (FINALIDADE_DOC, MODALIDADE_PAGAMENTO) pairs of the batch's items and
// transfers with a finality, numbered from 1 as NUMERO_LOTE in modality and finality order,
// each with QTDE_LOTES (:SEQUENCIAL_PAGAMENTO).
extern const char* const Q_Lote;

}  // namespace host::send_screen_sql
