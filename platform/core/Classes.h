#pragma once
// TStrings / TStringList: lists of text lines as the platform's.
#include <functional>
#include <string>
#include <vector>

class TStrings {
public:
    TStrings() = default;
    TStrings(const TStrings& other) : items_(other.items_), objects_(other.objects_) {}
    TStrings& operator=(const TStrings& other);
    virtual ~TStrings() = default;

    int Count() const { return static_cast<int>(items_.size()); }
    const std::string& operator[](int i) const;        // EListError "List index out of bounds (i)"
    const std::string& Strings(int i) const { return (*this)[i]; }
    void SetString(int i, const std::string& s);
    void* Objects(int i) const;
    void SetObject(int i, void* obj);

    virtual int Add(const std::string& s);              // a sorted list inserts in order
    int AddObject(const std::string& s, void* obj);
    void Insert(int i, const std::string& s);
    void Delete(int i);
    void Clear();
    void Assign(const TStrings& other);
    void AddStrings(const TStrings& other);
    int IndexOf(const std::string& s) const;            // case-insensitive, as the platform
    void Exchange(int a, int b);

    // Each line followed by CR LF (D2); assigning splits at CR LF, LF and CR.
    std::string Text() const;
    void SetText(const std::string& text);
    // Items holding a blank, comma or quote come out double-quoted (quotes doubled);
    // on assignment unquoted blanks and commas separate items.
    std::string CommaText() const;
    void SetCommaText(const std::string& text);
    std::string DelimitedText(char delimiter, char quote = '"') const;

    // NAME=VALUE lines; names compare without regard to case.
    std::string Values(const std::string& name) const;
    void SetValue(const std::string& name, const std::string& value);  // "" removes the line
    std::string Names(int i) const;
    std::string ValueFromIndex(int i) const;
    int IndexOfName(const std::string& name) const;

    void LoadFromFile(const std::string& path);  // EInOutError when it cannot be read
    void SaveToFile(const std::string& path) const;

    void BeginUpdate() { ++update_count_; }
    void EndUpdate();
    std::function<void()> OnChange;  // after every change (once at EndUpdate while updating)

    const std::vector<std::string>& lines() const { return items_; }

protected:
    void Changed();
    std::vector<std::string> items_;
    std::vector<void*> objects_;
    int update_count_ = 0;
};

class TStringList : public TStrings {
public:
    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);
    bool CaseSensitive = false;
    int Add(const std::string& s) override;
    void Sort();
    bool Find(const std::string& s, int& index) const;  // on a sorted list

private:
    int Compare(const std::string& a, const std::string& b) const;
    bool sorted_ = false;
};
