/*
 * Passes a dataset's changes on to the listeners first and then to the source's own event handler.
 * SetDataSet keeps both ends of the link in step, leaving the old dataset before joining the new
 * one, and then reports a new state and a whole new row.
 */
#include "platform/db/DataSource.h"

#include "platform/db/DataSet.h"

TDataSource::TDataSource(TComponent* AOwner) : TComponent(AOwner) {}

TDataSource::~TDataSource() {
    if (dataset_ != nullptr) dataset_->detach_source(this);
}

void TDataSource::SetDataSet(TDataSet* dataset) {
    if (dataset_ == dataset) return;
    if (dataset_ != nullptr) dataset_->detach_source(this);
    dataset_ = dataset;
    if (dataset_ != nullptr) dataset_->attach_source(this);
    state_changed();
    data_changed(nullptr);
}

int TDataSource::State() const { return dataset_ != nullptr ? dataset_->State() : dsInactive; }

int TDataSource::AddListener(Listener listener) {
    listeners_.push_back(Entry{next_id_, std::make_unique<Listener>(std::move(listener))});
    return next_id_++;
}

void TDataSource::RemoveListener(int id) {
    if (walking_ > 0) {
        // During a walk the entry is only marked, because erasing it could destroy the listener
        // now running and shift those still to be called.
        for (Entry& e : listeners_) {
            if (e.id == id) e.removed = removed_ = true;
        }
        return;
    }
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void TDataSource::data_changed(TField* field) {
    if (!Enabled) return;
    each_listener([&](const Listener& l) {
        if (l.data_changed) l.data_changed(field);
    });
    if (OnDataChange) OnDataChange(this, field);
}

void TDataSource::state_changed() {
    if (!Enabled) return;
    each_listener([](const Listener& l) {
        if (l.state_changed) l.state_changed();
    });
    if (OnStateChange) OnStateChange(this);
}

// Does not look at Enabled: typed text reaches its field even while change notices are turned off.
void TDataSource::update_record() {
    each_listener([](const Listener& l) {
        if (l.update_record) l.update_record();
    });
}

void TDataSource::dataset_gone(TDataSet* dataset) {
    if (dataset_ != dataset) return;
    dataset_ = nullptr;
    state_changed();
}
