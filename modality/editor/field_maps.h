#pragma once
// The slip field maps of the payment-modality editor: the bank registry's map of a bar-code type
// (VESKA_FIN.V_CONFIG_BOLETO) names, per column of the modality row, the piece of the bar code
// (TIPO 0) or typeable line (TIPO 1) it takes. These operations cut the entered code into the
// row, show the mapped columns in the editor's grid Q_Grid and write the grid's corrections back.
#include <string>

class TF_Titulo_Pagar_Detalhe_Modalidade;
class TEdit;
class TcxRadioGroup;

// Cuts the bank's entry text, without the dots and blanks of a printed slip, into the mapped
// columns of the row, then rebuilds the grid. A text shorter than the map's furthest position
// gives the error dialog naming both and the silent abort. A failure part-way leaves every
// mapped column as it was before and still reaches the caller; the grid is rebuilt in every
// case.
void SetarCodBarraBoleto(TF_Titulo_Pagar_Detalhe_Modalidade& Editor);

// Rebuilds Q_Grid from the map of the row's bar-code type and the radio's layout: one row per
// mapped column with its current value. A row without a type leaves the grid as it was.
void MontaGridCamposBoleto(TF_Titulo_Pagar_Detalhe_Modalidade& Editor);

// Writes the grid's values back into the row's columns: every grid row (todosCampos) or the
// current one. Only while the row is being edited and the grid holds rows.
void SetaValorCampoBoleto(TF_Titulo_Pagar_Detalhe_Modalidade& Editor, bool todosCampos);

namespace modality {

// The entry edit and layout radio of the row's bank, both null for a bank without a slip entry.
struct SlipEntryControls {
    TEdit* entry = nullptr;
    TcxRadioGroup* layout = nullptr;
};
SlipEntryControls slip_entry_controls(TF_Titulo_Pagar_Detalhe_Modalidade& editor);

}  // namespace modality
