#pragma once
// Boletos on Banco do Brasil's pre-printed slip forms: one title of the host's dataset per page of
// the host's text printer, each title numbered from the dataset's first boleto number.
class TDataSet;
class TRDprint;

void ImprimeBoletosBancoDoBrasil(TDataSet*& DataSet, TRDprint*& RDprint);
