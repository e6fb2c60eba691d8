/*
 * Reads an HSBC return through the shared ReturnReader, adding the bank's own verdict on a detail.
 * FileHeader has to run before the first Judge, since it puts in F.TipoRetorno the kind that Judge
 * and Finished test. Judge also keeps answer_seen_, from which Finished sets b_processa.
 */
#include "returns/U_ProcessarRetornoHSBC.h"

#include <string>

#include "bankfile/errors.h"
#include "platform/core/VisibleText.h"
#include "returns/cnab240_columns.h"

namespace {

constexpr std::string_view kHsbcLookup =
    "Select /*PRG# 7328*/ rownum, sequencial_titulo_pagar, id_titulo_pagar_modalidade from "
    "veska_fin.item_pagamento_eletronico ";

// The null test in the lookup is needed: in SQL a null retorno does not satisfy <> 'O', so
// transfers not yet answered would not be found.
constexpr returns::TransferBatches kTransferencias{
    "FINALIDADE_DOC",
    "50",
    {"Select /*PRG# 7328*/ rownum, id_item_pagamento_transf  from veska_fin.item_pagamento_transferencia ",
     " where id_item_pagamento_transf = :sequencial ", "   and (retorno <> 'O' or retorno is null) ",
     returns::kLookupSentTransfer},
    "ID_ITEM_PAGAMENTO_TRANSF",
};

class HsbcReader : public returns::ReturnReader {
public:
    HsbcReader()
        : ReturnReader({.lookup_first_line = kHsbcLookup, .details = returns::segments::kHsbcDetails,
                        .item_number = returns::item_as_is, .layout = &returns::cnab240::kHsbcReturnLayout,
                        .transfers = &kTransferencias, .first_code_only = true, .bank = "399"}) {}

protected:
    // The kind of answer is the file header's digit at 181; anything else there is no number.
    void FileHeader(TF_Processar_Retorno& F, const bankfile::Line& header) override {
        const bankfile::RecordRead r = bankfile::read_record(returns::cnab240::kHsbcFileHeader, header);
        const bankfile::FieldRead& tipo = r["TIPO_RETORNO"];
        // The size is tested first so that raw[0] is not read from an empty field.
        if (tipo.raw.size() != 1 || tipo.raw[0] < '0' || tipo.raw[0] > '9')
            throw bankfile::EFileFormat(header.number, "TIPO_RETORNO", core::quoted_value(tipo.raw) + " não é um número");
        F.TipoRetorno = tipo.raw[0] - '0';
        F.Label8->Caption = F.TipoRetorno == 1 ? "Consistência de Arquivo" : "Confirmação de Pagamentos";
    }

    returns::Verdict Judge(TF_Processar_Retorno& F, const returns::Codes& codes,
                           const std::string& payment_date) override {
        // Leaves before answer_seen_ is touched: a detail dated all zeros does not count as an
        // answer.
        if (payment_date == "00000000") return {};
        // "00" is a payment made in either kind of file ("BD", a scheduling, the frame's).
        if (codes.ir[0] == "00") {
            answer_seen_ = true;
            return {"OK", true, std::nullopt};
        }
        // Accepted without setting answer_seen_: with TipoRetorno 1, a file of "BD" alone ends
        // with b_processa disabled, while a single dated "00" or refusal enables it.
        if (F.TipoRetorno == 1 && codes.ir[0] == "BD") return {"OK", true, std::nullopt};
        answer_seen_ = true;
        return {"REJEITADO", false, std::nullopt};
    }

    // A consistency file that neither paid nor rejected anything leaves nothing to process.
    void Finished(TF_Processar_Retorno& F) override {
        F.b_processa->SetEnabled(!(F.TipoRetorno == 1 && !answer_seen_));
    }

private:
    bool answer_seen_ = false;
};

}  // namespace

void ProcessarRetornoHSBC(TF_Processar_Retorno** F_Processar_Retorno) {
    // A new reader for each call, so answer_seen_ starts false.
    HsbcReader reader;
    reader.Read(returns::screen_of(F_Processar_Retorno));
}
