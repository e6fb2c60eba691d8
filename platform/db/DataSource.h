#pragma once
// TDataSource: links data-aware controls to a dataset; tells them when the row, a field or
// the dataset's state changes.
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/ui/Component.h"

class TDataSet;
class TField;

class TDataSource : public TComponent {
public:
    explicit TDataSource(TComponent* AOwner);
    ~TDataSource() override;

    TDataSet* DataSet() const { return dataset_; }
    void SetDataSet(TDataSet* dataset);
    bool Enabled = true;
    bool AutoEdit = true;
    int State() const;  // the dataset's TDataSetState; dsInactive without one

    // Field is nullptr when the whole row changed (scroll, open, post, cancel).
    std::function<void(TObject* Sender, TField* Field)> OnDataChange;
    std::function<void(TObject* Sender)> OnStateChange;

    // Listeners for controls bound to this source: called like OnDataChange / OnStateChange.
    struct Listener {
        std::function<void(TField*)> data_changed;
        std::function<void()> state_changed;
        // Before a post: a control holding typed text hands it to its field.
        std::function<void()> update_record = {};
    };
    int AddListener(Listener listener);
    void RemoveListener(int id);

    // From the dataset.
    void data_changed(TField* field);
    void state_changed();
    void update_record();
    void dataset_gone(TDataSet* dataset);

private:
    // Calls f on every listener as they stand now; one that a call removes stays alive until
    // its own call has returned. The list is copied on the stack for the usual few.
    template <class F>
    void each_listener(F&& f) {
        std::shared_ptr<const Listener> few[8];
        std::vector<std::shared_ptr<const Listener>> many;
        std::shared_ptr<const Listener>* list = few;
        const size_t n = listeners_.size();
        if (n > std::size(few)) {
            many.resize(n);
            list = many.data();
        }
        for (size_t i = 0; i < n; ++i) list[i] = listeners_[i].second;
        for (size_t i = 0; i < n; ++i) f(*list[i]);
    }

    TDataSet* dataset_ = nullptr;
    std::vector<std::pair<int, std::shared_ptr<const Listener>>> listeners_;
    int next_id_ = 1;
};
