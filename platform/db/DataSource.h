#pragma once
// TDataSource: links data-aware controls to a dataset; tells them when the row, a field or
// the dataset's state changes.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"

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
    // Calls f on every listener present when the walk starts. A listener removed meanwhile is
    // only marked, and dropped when the outermost walk ends, so that none is destroyed while
    // it runs and none is called after its removal; one added meanwhile waits for the next walk.
    template <class F>
    void each_listener(F&& f) {
        struct Walk {
            TDataSource& s;
            explicit Walk(TDataSource& source) : s(source) { ++s.walking_; }
            ~Walk() {
                if (--s.walking_ == 0 && s.removed_) {
                    std::erase_if(s.listeners_, [](const Entry& e) { return e.removed; });
                    s.removed_ = false;
                }
            }
        } walk(*this);
        const size_t n = listeners_.size();
        for (size_t i = 0; i < n; ++i) {
            if (!listeners_[i].removed) f(*listeners_[i].listener);
        }
    }

    struct Entry {
        int id;
        std::unique_ptr<Listener> listener;  // a stable place, however the list grows
        bool removed = false;
    };
    TDataSet* dataset_ = nullptr;
    std::vector<Entry> listeners_;
    int walking_ = 0;
    bool removed_ = false;
    int next_id_ = 1;
};
