#pragma once
// payables::OrigemParcelas: what the instalment generator (TF_GerarParcelasContasPagar) asks of
// the screen whose title it copies, the title detail: the generator is opened by the detail and
// knows it through this alone, so that neither includes the other's header.
class TQuery;

namespace payables {

class OrigemParcelas {
public:
    // The title the instalments copy (the list's dataset, which the detail edits).
    virtual TQuery* titulo_parcelado() const = 0;
    // Whether this opening edits the title (the detail's AtivaOuDesativa).
    virtual bool edita_titulo() const = 0;
    // The save of the title: nothing at all when this opening may not write it.
    virtual void Grava() = 0;
    // Refuses a title whose cost distribution does not add up to its value.
    virtual void Verifica_Rateio() = 0;

protected:
    ~OrigemParcelas() = default;
};

}  // namespace payables
