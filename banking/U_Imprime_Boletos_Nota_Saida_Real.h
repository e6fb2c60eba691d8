#pragma once
// Boletos on Real's pre-printed slip forms, with the title's invoice numbers when the
// configuration names a cooperative.
class TDataSet;
class TRDprint;

void ImprimeBoletosReal(TDataSet*& DataSet, TRDprint*& RDprint);
