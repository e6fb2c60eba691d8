// TStrings and TStringList: lines of text, NAME=VALUE pairs, comma text and files (CR LF).
#include "platform/core/Classes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/core/Encoding.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"

namespace {

bool is_blank(char c) { return c != '\0' && static_cast<unsigned char>(c) <= ' '; }

// Doubles each quote inside the text, which SetCommaText undoes: a"b is written as "a""b".
std::string quoted(const std::string& s, char quote) {
    std::string out(1, quote);
    for (char c : s) {
        out += c;
        if (c == quote) out += quote;
    }
    out += quote;
    return out;
}

// Text files are UTF-8 (a leading byte-order mark is dropped); a file that is not valid
// UTF-8 comes from the Windows side and is read as Windows-1252.
std::string as_utf8(std::string bytes) {
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
    // Valid UTF-8 survives decoding and encoding unchanged; a difference means the bytes were
    // something else.
    if (core::utf8_encode(core::utf8_decode(bytes)) == bytes) return bytes;
    return core::cp1252_to_utf8(bytes);
}

}  // namespace

// Only lines and objects are copied; the OnChange handler of this list stays its own.
TStrings& TStrings::operator=(const TStrings& other) {
    if (this != &other) Assign(other);
    return *this;
}

const std::string& TStrings::operator[](int i) const {
    // The other methods index through here just for this check, so a bad index raises before they
    // have changed anything.
    if (i < 0 || i >= Count()) throw EListError("List index out of bounds (" + std::to_string(i) + ")");
    return items_[static_cast<std::size_t>(i)];
}

void TStrings::SetString(int i, const std::string& s) {
    (void)(*this)[i];
    items_[static_cast<std::size_t>(i)] = s;
    Changed();
}

void* TStrings::Objects(int i) const {
    (void)(*this)[i];
    // The list does not own these pointers: removing a line or clearing the list drops them
    // without deleting what they point to.
    return objects_[static_cast<std::size_t>(i)];
}

void TStrings::SetObject(int i, void* obj) {
    (void)(*this)[i];
    objects_[static_cast<std::size_t>(i)] = obj;
    Changed();
}

// items_ and objects_ run in parallel, one object slot per line, null when there is none. Each
// method that adds, moves or removes a line must do the same to both.
int TStrings::Add(const std::string& s) {
    items_.push_back(s);
    objects_.push_back(nullptr);
    Changed();
    return Count() - 1;
}

int TStrings::AddObject(const std::string& s, void* obj) {
    const int i = Add(s);
    // Uses the index that Add returned instead of the last one, because a sorted list puts the
    // line in its place by order.
    objects_[static_cast<std::size_t>(i)] = obj;
    return i;
}

void TStrings::Insert(int i, const std::string& s) {
    // Count() itself is accepted here, and appends.
    if (i < 0 || i > Count()) throw EListError("List index out of bounds (" + std::to_string(i) + ")");
    items_.insert(items_.begin() + i, s);
    objects_.insert(objects_.begin() + i, nullptr);
    Changed();
}

void TStrings::Delete(int i) {
    (void)(*this)[i];
    items_.erase(items_.begin() + i);
    objects_.erase(objects_.begin() + i);
    Changed();
}

void TStrings::Clear() {
    // An empty list has nothing to change, so OnChange does not run.
    if (items_.empty()) return;
    items_.clear();
    objects_.clear();
    Changed();
}

void TStrings::Assign(const TStrings& other) {
    if (this == &other) return;
    // The update pair turns the clearing and the additions into a single OnChange, run when the
    // list is complete.
    BeginUpdate();
    Clear();
    AddStrings(other);
    EndUpdate();
}

void TStrings::AddStrings(const TStrings& other) {
    const std::vector<std::string> items = other.items_;  // other may be this list
    const std::vector<void*> objects = other.objects_;
    BeginUpdate();
    for (std::size_t i = 0; i < items.size(); ++i) AddObject(items[i], objects[i]);
    EndUpdate();
}

// Ignores case and returns the first match, or -1. It scans from the start and does not rely on
// the order of a sorted list.
int TStrings::IndexOf(const std::string& s) const {
    const std::string key = AnsiUpperCase(s);
    for (int i = 0; i < Count(); ++i)
        if (AnsiUpperCase(items_[static_cast<std::size_t>(i)]) == key) return i;
    return -1;
}

void TStrings::Exchange(int a, int b) {
    (void)(*this)[a];
    (void)(*this)[b];
    std::swap(items_[static_cast<std::size_t>(a)], items_[static_cast<std::size_t>(b)]);
    std::swap(objects_[static_cast<std::size_t>(a)], objects_[static_cast<std::size_t>(b)]);
    Changed();
}

// The last line also gets its CR LF, so SetText gives back the same lines, empty ones at the end
// included.
std::string TStrings::Text() const {
    std::string out;
    for (const std::string& s : items_) {
        out += s;
        out += "\r\n";
    }
    return out;
}

// CR, LF and the CR LF pair each end a line. "a\r\n\r\nb" gives "a", an empty line and "b", while
// "a\n" gives only "a", because a final break opens no new line.
void TStrings::SetText(const std::string& text) {
    BeginUpdate();
    Clear();
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\r' || text[i] == '\n') {
            Add(text.substr(start, i - start));
            // Steps over the LF of a pair, which would otherwise count as a second, empty line.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    if (start < text.size()) Add(text.substr(start));
    EndUpdate();
}

std::string TStrings::CommaText() const { return DelimitedText(',', '"'); }

std::string TStrings::DelimitedText(char delimiter, char quote) const {
    // A single empty line is written as two quotes, to tell it from a list with no lines, which
    // gives an empty text.
    if (Count() == 1 && items_[0].empty()) return std::string(2, quote);
    std::string out;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const std::string& s = items_[i];
        // Blanks force quotes as well as the delimiter does, because the reader ends an unquoted
        // item at a blank.
        const bool needs_quotes = std::any_of(s.begin(), s.end(), [&](char c) {
            return static_cast<unsigned char>(c) <= ' ' || c == quote || c == delimiter;
        });
        if (i > 0) out += delimiter;
        out += needs_quotes ? quoted(s, quote) : s;
    }
    return out;
}

// Splits at commas and also at blanks outside quotes: a b,"c,d" gives a, b and c,d. Blanks around
// items are dropped, and two commas in a row give an empty item between them.
void TStrings::SetCommaText(const std::string& text) {
    BeginUpdate();
    Clear();
    const char delimiter = ',';
    const char quote = '"';
    std::size_t p = 0;
    const std::size_t n = text.size();
    while (p < n && is_blank(text[p])) ++p;
    while (p < n) {
        std::string item;
        if (text[p] == quote) {
            ++p;
            while (p < n) {
                if (text[p] == quote) {
                    // A doubled quote stands for one quote of the text; a single one closes the
                    // item. If the closing quote is absent, the item runs to the end of the text.
                    if (p + 1 < n && text[p + 1] == quote) {
                        item += quote;
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += text[p++];
            }
        } else {
            const std::size_t from = p;
            while (p < n && static_cast<unsigned char>(text[p]) > ' ' && text[p] != delimiter) ++p;
            item = text.substr(from, p - from);
        }
        Add(item);
        while (p < n && is_blank(text[p])) ++p;
        if (p < n && text[p] == delimiter) {
            // A comma at the very end announces one more item, which the loop would not reach:
            // "a," gives "a" and an empty line.
            if (p + 1 == n) Add("");
            do ++p;
            while (p < n && is_blank(text[p]));
        }
    }
    EndUpdate();
}

std::string TStrings::Names(int i) const {
    const std::string& s = (*this)[i];
    // The first '=' divides the line, so "a=b=c" has the name "a" and the value "b=c".
    const std::size_t eq = s.find('=');
    return eq == std::string::npos ? std::string() : s.substr(0, eq);
}

std::string TStrings::ValueFromIndex(int i) const {
    const std::string& s = (*this)[i];
    const std::size_t eq = s.find('=');
    return eq == std::string::npos ? std::string() : s.substr(eq + 1);
}

int TStrings::IndexOfName(const std::string& name) const {
    for (int i = 0; i < Count(); ++i) {
        const std::string& s = items_[static_cast<std::size_t>(i)];
        const std::size_t eq = s.find('=');
        // Lines without '=' have no name and are passed over; among repeated names the first is
        // found, in any case of letters.
        if (eq != std::string::npos && SameText(s.substr(0, eq), name)) return i;
    }
    return -1;
}

std::string TStrings::Values(const std::string& name) const {
    const int i = IndexOfName(name);
    // An absent name and a name with an empty value give the same result; IndexOfName tells them
    // apart.
    return i < 0 ? std::string() : ValueFromIndex(i);
}

void TStrings::SetValue(const std::string& name, const std::string& value) {
    const int i = IndexOfName(name);
    // Setting an empty value removes the pair instead of storing "name=".
    if (value.empty()) {
        if (i >= 0) Delete(i);
    } else if (i < 0) {
        Add(name + "=" + value);
    } else {
        // The line is written anew with the name as given here, so its capitals may change; its
        // object stays.
        SetString(i, name + "=" + value);
    }
}

void TStrings::LoadFromFile(const std::string& path) {
    // Binary, so that the line breaks reach SetText as they are in the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EInOutError("Cannot open file \"" + path + "\": " + std::strerror(errno));
    std::ostringstream buf;
    buf << in.rdbuf();
    if (in.bad()) throw EInOutError("Cannot read file \"" + path + "\"");
    // Reached only after a complete read, so a failed load leaves the lines untouched.
    SetText(as_utf8(buf.str()));
}

void TStrings::SaveToFile(const std::string& path) const {
    // Binary keeps the CR LF of Text as written; an existing file is emptied on opening.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw EInOutError("Cannot create file \"" + path + "\": " + std::strerror(errno));
    out << Text();
    // Closing flushes what is still buffered, so the test after it also catches a disk that filled
    // up at the end.
    out.close();
    if (!out) throw EInOutError("Cannot write file \"" + path + "\"");
}

void TStrings::EndUpdate() {
    // Updates nest, and only the outermost end notifies, whether or not anything changed. An end
    // without a beginning is ignored.
    if (update_count_ > 0 && --update_count_ == 0 && OnChange) OnChange();
}

void TStrings::Changed() {
    if (update_count_ == 0 && OnChange) OnChange();
}

// --- TStringList

int TStringList::Compare(const std::string& a, const std::string& b) const {
    if (CaseSensitive) return a.compare(b);
    const std::string ua = AnsiUpperCase(a);
    const std::string ub = AnsiUpperCase(b);
    return ua.compare(ub);
}

void TStringList::SetSorted(bool sorted) {
    if (sorted && !sorted_) {
        // The order is put right once, when the flag goes on; turning it off leaves the lines
        // where they are.
        sorted_ = true;
        Sort();
    }
    sorted_ = sorted;
}

int TStringList::Add(const std::string& s) {
    if (!sorted_) return TStrings::Add(s);
    // Find gives the first position not below the new line; the loop below then passes its equals,
    // so the line goes in after them.
    int index = 0;
    Find(s, index);
    // Equal items keep the order in which they were added.
    while (index < Count() && Compare(items_[static_cast<std::size_t>(index)], s) == 0) ++index;
    items_.insert(items_.begin() + index, s);
    objects_.insert(objects_.begin() + index, nullptr);
    Changed();
    return index;
}

void TStringList::Sort() {
    // Sorts positions rather than lines, so that each object can follow its line; the stable sort
    // keeps equal lines in their earlier order.
    std::vector<std::size_t> order(items_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return Compare(items_[a], items_[b]) < 0; });
    std::vector<std::string> items;
    std::vector<void*> objects;
    for (std::size_t i : order) {
        items.push_back(items_[i]);
        objects.push_back(objects_[i]);
    }
    items_ = std::move(items);
    objects_ = std::move(objects);
    Changed();
}

// A binary search, valid only while the lines are in the order of Compare. When nothing matches,
// index is where the line would be inserted.
bool TStringList::Find(const std::string& s, int& index) const {
    int lo = 0;
    int hi = Count() - 1;
    bool found = false;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int c = Compare(items_[static_cast<std::size_t>(mid)], s);
        if (c < 0) {
            lo = mid + 1;
        } else {
            // The search goes on to the left after a match, to end on the first of equal lines:
            // for b in a, b, b, c it hits position 1, then looks at 0 and returns 1.
            hi = mid - 1;
            if (c == 0) found = true;
        }
    }
    index = lo;
    return found;
}
