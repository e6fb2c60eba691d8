#pragma once
// TF_Relatorio_Recibo ("Impressão de Recibos"): previews or prints the receipts of the cheques
// chosen in the grid of the cheque printing screen (F_Impressao_Cheque_Dravine).
#include <cstdint>
#include <vector>

#include "forms/C_Print_Form.h"

class TF_Relatorio_Recibo : public TF_Print_Form {
public:
    explicit TF_Relatorio_Recibo(TComponent* AOwner);

    void FormShow(TObject* Sender) override;
    // Both buttons: the receipts of the chosen cheques, previewed or printed by the button.
    void B_ImprimeClick(TObject* Sender) override;
    // The movements of the rows chosen in the screen's grid, in the work table's order.
    static std::vector<int64_t> Escolhidos();
};
