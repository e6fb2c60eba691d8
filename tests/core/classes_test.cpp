/*
 * Checks the string list, the container that holds lines with an optional object pointer. The
 * tests cover its text forms (line breaks, comma text and name=value lines), then editing with
 * bounds and change events, sorted lists, and files on disk. Most build a small list with list_of,
 * apply an operation and compare the resulting lines. The file tests work in a temporary directory
 * of their own.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Classes.h"
#include "platform/core/Exceptions.h"

namespace {

TStringList list_of(std::initializer_list<const char*> items) {
    TStringList l;
    for (const char* s : items) l.Add(s);
    return l;
}

// CR, LF and the pair CR LF each count as one break. A break ends a line and does not open a new
// one, so "w\r\n" adds no empty line, "" gives no line and "\n" gives one empty line.
TEST(StringsText, LinesEndInCrLfAndAnyBreakSplits) {
    TStringList l = list_of({"a", "", "ção"});
    EXPECT_EQ(l.Text(), "a\r\n\r\nção\r\n");
    l.SetText("x\r\ny\nz\rw\r\n");
    EXPECT_EQ(l.lines(), (std::vector<std::string>{"x", "y", "z", "w"}));
    l.SetText("a\r\n\r\nb");
    EXPECT_EQ(l.lines(), (std::vector<std::string>{"a", "", "b"}));
    l.SetText("");
    EXPECT_EQ(l.Count(), 0);
    l.SetText("\n");
    EXPECT_EQ(l.lines(), (std::vector<std::string>{""}));
}

// An empty item among others is written as nothing between commas. A list with a single empty item
// needs the two quotes, because empty text reads back as a list without items.
TEST(StringsCommaText, QuotesItemsWithBlanksCommasOrQuotesAndReadsThemBack) {
    const std::vector<std::vector<std::string>> lists = {
        {"CODIGO", "CODIGO desc", "NOME"},
        {"a", "d,e", "say \"hi\"", ""},
        {"", "x"},
        {""},
        {"ação", "tab\there"},
    };
    const char* expected[] = {
        "CODIGO,\"CODIGO desc\",NOME",
        "a,\"d,e\",\"say \"\"hi\"\"\",",
        ",x",
        "\"\"",
        "ação,\"tab\there\"",
    };
    for (std::size_t i = 0; i < lists.size(); ++i) {
        TStringList l;
        for (const std::string& s : lists[i]) l.Add(s);
        EXPECT_EQ(l.CommaText(), expected[i]);
        TStringList back;
        back.SetCommaText(l.CommaText());
        EXPECT_EQ(back.lines(), lists[i]) << expected[i];
    }
}

// Blanks around a comma belong to that one separator, while two commas in a row hold an empty item
// and a final comma adds one. An unclosed quote runs to the end of the text, and a closing quote
// ends its item even without a separator behind it.
TEST(StringsCommaText, UnquotedBlanksAndCommasSeparate) {
    const struct {
        const char* text;
        std::vector<std::string> items;
    } cases[] = {
        {"a b, c", {"a", "b", "c"}},
        {"  \"x y\" , z  ", {"x y", "z"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {"\"open", {"open"}},
        {"\"a\"b", {"a", "b"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        TStringList l;
        l.SetCommaText(c.text);
        EXPECT_EQ(l.lines(), c.items) << c.text;
    }
    TStringList l = list_of({"a b", "c;d"});
    // A blank forces quotes even when the delimiter is a semicolon.
    EXPECT_EQ(l.DelimitedText(';', '\''), "'a b';'c;d'");
}

// The first "=" splits the line, so "Host=db=1" has the value "db=1". Names are compared without
// regard to case, and a line without "=" has neither name nor value.
TEST(StringsValues, NameValueLines) {
    TStringList l = list_of({"USER=joe", "Host=db=1", "plain"});
    EXPECT_EQ(l.Values("user"), "joe");
    EXPECT_EQ(l.Values("HOST"), "db=1");
    EXPECT_EQ(l.Values("plain"), "");
    EXPECT_EQ(l.Names(0), "USER");
    EXPECT_EQ(l.Names(2), "");
    EXPECT_EQ(l.ValueFromIndex(1), "db=1");
    EXPECT_EQ(l.ValueFromIndex(2), "");
    EXPECT_EQ(l.IndexOfName("host"), 1);

    // SetValue rewrites the whole line, so the name takes the spelling of the call. An unknown
    // name is appended, and an empty value removes the line.
    l.SetValue("user", "ann");
    EXPECT_EQ(l[0], "user=ann");
    l.SetValue("Port", "1521");
    EXPECT_EQ(l[3], "Port=1521");
    l.SetValue("HOST", "");
    EXPECT_EQ(l.lines(), (std::vector<std::string>{"user=ann", "plain", "Port=1521"}));
}

TEST(StringsEditing, BoundsAndNotifications) {
    TStringList l = list_of({"a", "b"});
    try {
        (void)l[5];
        FAIL();
    } catch (const EListError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (5)");
    }
    EXPECT_THROW(l.Delete(-1), EListError);
    // Inserting at Count, here 2, would append; 3 is the first position out of range.
    EXPECT_THROW(l.Insert(3, "x"), EListError);
    EXPECT_EQ(l.IndexOf("B"), 1);
    EXPECT_EQ(l.IndexOf("Ç"), -1);

    int changes = 0;
    l.OnChange = [&] { ++changes; };
    l.Insert(0, "z");
    l.Exchange(0, 2);
    EXPECT_EQ(l.lines(), (std::vector<std::string>{"b", "a", "z"}));
    EXPECT_EQ(changes, 2);
    // Changes between BeginUpdate and EndUpdate are reported once, so the Add and the Delete raise
    // the count from 2 to 3 and not to 4.
    l.BeginUpdate();
    l.Add("1");
    l.Delete(0);
    l.EndUpdate();
    EXPECT_EQ(changes, 3);

    int tag = 7;
    // The list keeps the bare pointer, and Assign copies that pointer, not the integer behind it.
    l.AddObject("o", &tag);
    EXPECT_EQ(l.Objects(l.Count() - 1), &tag);
    TStringList copy;
    copy.Assign(l);
    EXPECT_EQ(copy.lines(), l.lines());
    EXPECT_EQ(copy.Objects(copy.Count() - 1), &tag);
    // Adding a list to itself has to stop at its original count, or it would keep reading the
    // items it has just added.
    copy.AddStrings(copy);
    EXPECT_EQ(copy.Count(), 2 * l.Count());
}

TEST(StringListSorted, KeepsOrderAndFinds) {
    TStringList l = list_of({"c", "a", "B"});
    l.SetSorted(true);
    EXPECT_EQ(l.lines(), (std::vector<std::string>{"a", "B", "c"}));
    EXPECT_EQ(l.Add("b"), 2);  // after the equal "B"
    l.Add("0");
    EXPECT_EQ(l.lines(), (std::vector<std::string>{"0", "a", "B", "b", "c"}));
    int index = -1;
    EXPECT_TRUE(l.Find("C", index));
    EXPECT_EQ(index, 4);
    // When the text is missing, Find returns false and sets index to the place where it would go:
    // "bb" belongs before "c", at 4.
    EXPECT_FALSE(l.Find("bb", index));
    EXPECT_EQ(index, 4);

    TStringList cs;
    // With case counted, capitals sort before small letters, so "B" comes ahead of "a" and "A" no
    // longer finds "a".
    cs.CaseSensitive = true;
    cs.SetSorted(true);
    for (const char* s : {"b", "B", "a"}) cs.Add(s);
    EXPECT_EQ(cs.lines(), (std::vector<std::string>{"B", "a", "b"}));
    EXPECT_FALSE(cs.Find("A", index));
}

class StringsFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so the template has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/core-strings-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string dir;
};

TEST_F(StringsFiles, SaveWritesCrLfAndLoadReadsAnyBreak) {
    const std::string path = dir + "/lista.txt";
    list_of({"ação", "b"}).SaveToFile(path);
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "ação\r\nb\r\n");

    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded. The three leading bytes are the UTF-8 byte order mark, which must not end up in
    // the first line.
    std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBFx\ny";
    TStringList l;
    l.LoadFromFile(path);
    EXPECT_EQ(l.lines(), (std::vector<std::string>{"x", "y"}));

    // E7 and E3 are not valid UTF-8 here, so the loader has to read them as single-byte Western
    // characters, ç and ã.
    std::ofstream(path, std::ios::binary) << "A\xE7\xE3o\r\n";  // written on the Windows side
    l.LoadFromFile(path);
    EXPECT_EQ(l.lines(), (std::vector<std::string>{"Ação"}));

    EXPECT_THROW(l.LoadFromFile(dir + "/missing.txt"), EInOutError);
    EXPECT_THROW(l.SaveToFile(dir + "/no/such/folder.txt"), EInOutError);
}

}  // namespace
