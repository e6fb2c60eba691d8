#pragma once
// What the host's send-to-bank step shares between `veska remessa` and the menu of `veska ui`:
// the remittance layouts by name, what the database says of a batch's sending, the question
// asked before a batch already sent goes to the bank again, and the state handed to the run.
// The state is read on the connection as it is at that moment (a screen's open cursor reads in
// a snapshot of its own), then asked about, then handed over.
#include <cstdint>
#include <string>
#include <vector>

class TF_Enviar_Pagamento_Banco;
namespace db {
class Connection;
}

namespace host {

struct RemittanceLayout {
    const char* name;
    const char* operation;
};
// The layouts the plug-in writes, in the order they are offered.
const std::vector<RemittanceLayout>& remittance_layouts();
// The operation of a layout by its name; UsageError for an unknown one.
std::string remittance_operation(const std::string& layout);

// The plug-in records a file by setting the batch 'E' with the file's name and advancing its
// account's remittance number.
struct SendingRecord {
    std::string situacao;
    std::string nome_arquivo;
    std::string remessa;  // the account's SEQUENCIAL_PAGA_ELETRONICO
    // The titles of the items the bank accepted already, and of those it scheduled and has not
    // answered yet: a send again never pays them twice.
    std::vector<std::string> aceitos;
    std::vector<std::string> agendados;
};
SendingRecord sending_record(db::Connection& c, int64_t lote);
// Whether the operation recorded a file between the two readings.
bool recorded_now(const SendingRecord& before, const SendingRecord& after);

// The state the person was asked about (or saw unsent), handed to the run on its screen: the run
// records its file only while the batch is still so.
void hand_over(TF_Enviar_Pagamento_Banco& screen, const SendingRecord& record);

// "O lote N já foi enviado no arquivo F. Gerar o arquivo de novo?"
std::string sending_again_question(int64_t lote, const SendingRecord& record);
// The question asked through the interaction; true when the person answers Yes.
bool confirm_sending_again(int64_t lote, const SendingRecord& record);

}  // namespace host
