#pragma once
// Return reader for Bradesco's Pag-For file (500 positions), the answer to a Pag-For
// remittance. The file header tells a scheduling confirmation (1 at 68, TipoRetorno 1, "BD" or
// "HA" accepting an item) from a payment confirmation ("BW" or "HF" paying it); a detail
// carrying "HF" is a payment in either, one carrying "BD" or "HA" without "BW" or "HF" a
// scheduling (AGENDAMENTO 1) in either. Each detail names its item by the TIPO letter and number
// the remittance wrote: a title item ("D"), a transfer ("T"), or the tracking code of a tracked
// slip (payment kind 30), found through its modality. b_processa stays disabled for a
// scheduling confirmation that rejected nothing; a remittance given in place of the return is
// refused before any row.
#include "host/api/F_Processar_Retorno.h"

void ProcessarRetornoBradesco(TF_Processar_Retorno** F_Processar_Retorno);
