#pragma once
// Boletos on Bradesco's pre-printed slip forms, with the discount, the late interest and the fee
// added below the collection kind's minimum slip amount.
class TDataSet;
class TRDprint;

void ImprimeBoletosBradesco(TDataSet*& DataSet, TRDprint*& RDprint);
