#pragma once
// "&Atualizar Fornecedor": the row's payee account, or its PIX key on the four PIX banks, is
// written into the title's supplier (VESKA_MAT.FORNECEDOR) at once, apart from saving the row.

class TF_Titulo_Pagar_Detalhe_Modalidade;

namespace modality {

// Binds the tool-bar button to the write-back.
void bind_supplier_write_back(TF_Titulo_Pagar_Detalhe_Modalidade& editor);

}  // namespace modality
