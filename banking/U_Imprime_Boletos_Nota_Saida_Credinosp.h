#pragma once
// Boletos on the credit cooperative's pre-printed slip forms (32 lines at 8 lines per inch), with
// the title's invoice numbers when the configuration names a cooperative.
class TDataSet;
class TRDprint;

void ImprimeBoletosCredinosp(TDataSet*& DataSet, TRDprint*& RDprint);
