#pragma once
// Boletos on the customer's own pre-printed slip form, on the host's text printer as the host set
// it up; the late interest per day is the title's rate times its amount.
class TDataSet;
class TRDprint;

void ImprimeBoletoGrenholt(TDataSet*& DataSet, TRDprint*& RDprint);
