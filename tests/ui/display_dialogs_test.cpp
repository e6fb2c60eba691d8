// The seam's dialogs in the display's state and the person's answers to them: input box,
// print dialog, open and save dialogs among the allowed folders, report preview.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/core/Exceptions.h"
#include "platform/ui/display/display.h"
#include "platform/ui/display/file_dialog.h"
#include "platform/ui/display/page_dialogs.h"
#include "temp_folder.h"

using nlohmann::json;
using namespace ui::display;

namespace {

// Opens dialogs on a display without any form and answers them by JSON. `id` is the dialog that
// `answer` and `refused` address; `open` sets it to the newest one, and a test may point it at
// another.
class DialogTest : public ::testing::Test {
protected:
    // Opens the dialog and returns its entry of the state.
    json open(std::shared_ptr<PageDialog> dialog) {
        id = display.open_dialog(std::move(dialog));
        return shown();
    }
    // The last entry is the dialog on top, which is not always the one in `id`. At least one
    // dialog must be open, since back() needs a non-empty array.
    json shown() { return display.state()["dialogs"].back(); }
    // Takes the action by value because it completes it: the dialog's id is set here, and the
    // action's name becomes "answer" unless the test gave another, such as "browse" or "print".
    void answer(json action) {
        action["dialog"] = id;
        if (!action.contains("action")) action["action"] = "answer";
        display.apply(action);
    }
    // Refused, with the message naming `why`, and nothing changed.
    void refused(json action, const std::string& why) {
        // The entry is kept from before the request so that a partial change, such as a folder
        // already switched when the refusal comes, is noticed.
        const json before = shown();
        try {
            answer(action);
            ADD_FAILURE() << action.dump() << " was taken";
        } catch (const DisplayError& e) {
            // Looks for a part of the message only, so a test names the reason and not the full
            // wording.
            EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << action.dump() << ": " << e.what();
        }
        EXPECT_EQ(shown(), before) << action.dump();
        EXPECT_EQ(display.dialog_answer(id), mrNone) << action.dump();
    }

    Display display;
    int id = 0;
};

TEST_F(DialogTest, AnInputBoxTakesTheTypedValueOnOkOnly) {
    // The dialog writes its result into this object, so the request must live as long as the
    // dialog is in use.
    ui::InputRequest request{"Lote", "Número do lote", "12"};
    json s = open(std::make_shared<InputDialog>(request));
    EXPECT_EQ(s["kind"], "input");
    EXPECT_EQ(s["caption"], "Lote");
    EXPECT_EQ(s["prompt"], "Número do lote");
    EXPECT_EQ(s["value"], "12");
    // An input box offers no Yes, so that result is refused even though it is a valid one
    // elsewhere.
    refused({{"result", mrYes}}, "OK");
    refused({{"result", mrOk}, {"copies", 2}}, "não aceita \"copies\"");
    refused({{"action", "print"}}, "não imprime");
    refused({{"result", mrOk}, {"value", 3}}, "é um texto");
    // The value is kept character by character, markup included; nothing is stripped or escaped on
    // the way to the request.
    answer({{"result", mrOk}, {"value", "<b>34</b>"}});
    EXPECT_EQ(display.dialog_answer(id), mrOk);
    EXPECT_EQ(request.value, "<b>34</b>");

    ui::InputRequest cancelled{"Lote", "Número do lote", "12"};
    open(std::make_shared<InputDialog>(cancelled));
    // A value sent along with Cancel is accepted but not used: the request keeps "12".
    answer({{"result", mrCancel}, {"value", "99"}});
    EXPECT_EQ(display.dialog_answer(id), mrCancel);
    EXPECT_EQ(cancelled.value, "12");
}

TEST_F(DialogTest, APrintDialogTakesCopiesAndAPageRangeWithinItsPages) {
    // An answer and its outcome. The three numbers are compared only when the answer is taken; the
    // refused rows fill them with 0.
    struct Case {
        json answer;
        const char* refusal;  // nullptr: taken
        int copies, from, to;
    };
    // With 5 pages, 0 and 0 mean no range, and otherwise both ends must be given, in order and
    // from 1 to 5. The huge values check that numbers are not cut to 32 bits: 4294967297 is 2^32 +
    // 1 and -4294967295 is -2^32 + 1, and both would turn into an acceptable 1.
    const Case cases[] = {
        {{{"result", mrOk}}, nullptr, 1, 0, 0},
        {{{"result", mrOk}, {"copies", 3}, {"from", 2}, {"to", 4}}, nullptr, 3, 2, 4},
        {{{"result", mrOk}, {"from", 0}, {"to", 0}}, nullptr, 1, 0, 0},
        {{{"result", mrOk}, {"from", 5}, {"to", 5}}, nullptr, 1, 5, 5},
        {{{"result", mrOk}, {"copies", 0}}, "cópias", 0, 0, 0},
        {{{"result", mrOk}, {"copies", 1000}}, "cópias", 0, 0, 0},
        {{{"result", mrOk}, {"copies", 4294967297LL}}, "é um número inteiro", 0, 0, 0},
        {{{"result", mrOk}, {"copies", 2.5}}, "é um número inteiro", 0, 0, 0},
        {{{"result", mrOk}, {"from", -4294967295LL}, {"to", 2}}, "é um número inteiro", 0, 0, 0},
        {{{"result", mrOk}, {"from", 2}}, "\"from\" e \"to\"", 0, 0, 0},
        {{{"result", mrOk}, {"from", 0}, {"to", 6}}, "vão de 1 a 5", 0, 0, 0},
        {{{"result", mrOk}, {"from", 4}, {"to", 2}}, "vão de 1 a 5", 0, 0, 0},
        {{{"result", mrOk}, {"name", "x"}}, "não aceita \"name\"", 0, 0, 0},
        {{{"result", mrNo}}, "OK", 0, 0, 0},
    };
    for (const Case& c : cases) {
        // A new request for each case, so that values accepted in one row cannot pass for the
        // result of the next.
        ui::PrintDialogRequest request;
        request.allow_pages = true;
        request.max_page = 5;
        json s = open(std::make_shared<PrintDialog>(request));
        EXPECT_EQ(s["kind"], "print");
        EXPECT_EQ(s["maxPage"], 5);
        if (c.refusal) {
            refused(c.answer, c.refusal);
            // A refused answer leaves the request at its default of one copy, also when the number
            // of copies itself was acceptable.
            EXPECT_EQ(request.copies, 1);
        } else {
            answer(c.answer);
            EXPECT_EQ(display.dialog_answer(id), mrOk) << c.answer.dump();
            EXPECT_EQ(request.copies, c.copies) << c.answer.dump();
            EXPECT_EQ(request.from_page, c.from) << c.answer.dump();
            EXPECT_EQ(request.to_page, c.to) << c.answer.dump();
        }
        // Takes the dialog away, answered or not, so that the next case does not open on top of
        // it.
        display.close_dialog(id);
    }
    // Page ranges are off unless allow_pages is set, so even 1 to 1 is refused here.
    ui::PrintDialogRequest no_pages;
    open(std::make_shared<PrintDialog>(no_pages));
    refused({{"result", mrOk}, {"from", 1}, {"to", 1}}, "não oferece intervalo de páginas");
}

// root/: a.txt, b.REM, .oculto, sub/c.txt, inner -> sub, escape -> outside/, link.txt ->
// outside/secret.txt; outside/ is not allowed.
class FileDialogTest : public DialogTest {
protected:
    FileDialogTest() {
        top.write("root/a.txt", "a");
        top.write("root/b.REM", "b");
        top.write("root/.oculto", "h");
        top.write("root/sub/c.txt", "c");
        top.write("outside/secret.txt", "s");
        // Three links with different fates: `inner` stays under the root and may be used, while
        // `escape` and `link.txt` lead to the folder beside it and must be neither listed nor
        // followed.
        std::filesystem::create_directory_symlink(top.at("root/sub"), top.at("root/inner"));
        std::filesystem::create_directory_symlink(top.at("outside"), top.at("root/escape"));
        std::filesystem::create_symlink(top.at("outside/secret.txt"), top.at("root/link.txt"));
        // The second folder is never created, to see that a configured folder that does not exist
        // is left out.
        folders = {{"Arquivos", top.at("root")}, {"Sumida", top.at("missing")}};
    }
    TempFolder top;
    std::vector<AllowedFolder> folders;
};

// Covers both ways to a file: what the lists show, and what a request may name without having been
// shown it.
TEST_F(FileDialogTest, TheFoldersAndFilesShownStayUnderTheAllowedFolder) {
    ui::FileDialogRequest request;
    // Several patterns of one type are separated by semicolons. They match regardless of case,
    // which is why b.REM is listed under *.rem.
    request.filter = "Arquivos de retorno (*.rem;*.ret)|*.rem;*.ret|Todos|*.*";
    json s = open(std::make_shared<FileDialog>(request, folders));
    EXPECT_EQ(s["kind"], "file");
    EXPECT_EQ(s["caption"], "Abrir");
    EXPECT_EQ(s["roots"], json::array({"Arquivos"}));  // the missing folder is not offered
    EXPECT_EQ(s["folder"], "");
    // `escape` is a directory too but resolves outside the root, so it is missing from the list.
    EXPECT_EQ(s["folders"], json::array({"inner", "sub"}));
    EXPECT_EQ(s["files"], json::array({"b.REM"}));
    answer({{"action", "browse"}, {"filter", 1}});
    EXPECT_EQ(shown()["files"], json::array({"a.txt", "b.REM"}));
    // The link keeps its own name in the state instead of becoming "sub". That c.txt is listed
    // shows that the filter chosen before still applies, as the first one would hide it.
    answer({{"action", "browse"}, {"folder", "inner"}});
    EXPECT_EQ(shown()["folder"], "inner");
    EXPECT_EQ(shown()["files"], json::array({"c.txt"}));
    answer({{"action", "browse"}, {"folder", ""}});
    EXPECT_EQ(shown()["folder"], "");

    // A path is judged first by its form: "sub/.." is refused although it would end at the root
    // itself. Names that look harmless are then judged by where they lead, as with "escape" and
    // "link.txt". Root 1 does not exist because the missing folder was dropped, which leaves root
    // 0 alone.
    const std::pair<json, const char*> refusals[] = {
        {{{"action", "browse"}, {"folder", ".."}}, "não é um caminho dentro de"},
        {{{"action", "browse"}, {"folder", "sub/.."}}, "não é um caminho dentro de"},
        {{{"action", "browse"}, {"folder", "/etc"}}, "não é um caminho dentro de"},
        {{{"action", "browse"}, {"folder", "sub/"}}, "não é um caminho dentro de"},
        {{{"action", "browse"}, {"folder", "escape"}}, "leva para fora de"},
        {{{"action", "browse"}, {"folder", "nada"}}, "não existe"},
        {{{"action", "browse"}, {"root", 1}}, "não tem a pasta 1"},
        {{{"action", "browse"}, {"filter", 2}}, "não tem o tipo de arquivo 2"},
        {{{"action", "browse"}, {"name", "a.txt"}}, "não aceita \"name\""},
        {{{"result", mrOk}}, "Informe o nome de um arquivo"},
        {{{"result", mrOk}, {"name", "../outside/secret.txt"}}, "não é o nome de um arquivo"},
        {{{"result", mrOk}, {"name", ".."}}, "não é o nome de um arquivo"},
        {{{"result", mrOk}, {"name", "link.txt"}}, "leva para fora de"},
        {{{"result", mrOk}, {"name", "sub"}}, "não é um arquivo"},
        {{{"result", mrYes}, {"name", "a.txt"}}, "OK"},
    };
    for (const auto& [action, why] : refusals) refused(action, why);
    // None of the refused answers may have left a file name behind in the request.
    EXPECT_EQ(request.file_name, "");

    answer({{"action", "browse"}, {"folder", "sub"}});
    // The name is looked up in the folder browsed to just before, which gives root/sub/c.txt.
    answer({{"result", mrOk}, {"name", "c.txt"}});
    EXPECT_EQ(display.dialog_answer(id), mrOk);
    EXPECT_EQ(request.file_name, std::filesystem::canonical(top.at("root/sub/c.txt")).string());
}

TEST_F(FileDialogTest, ASaveDialogNamesANewFileWithItsExtensionWhereItStarts) {
    ui::FileDialogRequest request;
    request.save = true;
    request.default_ext = "REM";
    // An absolute folder under an allowed one; the state shows it relative to that root, as "sub".
    request.initial_dir = top.at("root/sub");
    request.file_name = "remessa";
    json s = open(std::make_shared<FileDialog>(request, folders));
    EXPECT_EQ(s["caption"], "Salvar como");
    EXPECT_EQ(s["folder"], "sub");
    EXPECT_EQ(s["name"], "remessa");
    answer({{"result", mrOk}, {"name", "remessa"}});
    // Only the folder is made canonical, because canonical fails on a path that does not exist and
    // the new file has not been created. The default extension is added as written, in capitals.
    EXPECT_EQ(request.file_name, std::filesystem::canonical(top.at("root/sub")).string() + "/remessa.REM");

    // A proposed folder outside the allowed ones starts at the first allowed folder.
    ui::FileDialogRequest elsewhere;
    elsewhere.save = true;
    elsewhere.initial_dir = top.at("outside");
    EXPECT_EQ(open(std::make_shared<FileDialog>(elsewhere, folders))["folder"], "");
    answer({{"result", mrCancel}});
    EXPECT_EQ(display.dialog_answer(id), mrCancel);
    EXPECT_EQ(elsewhere.file_name, "");

    ui::FileDialogRequest none;
    // With no existing folder there is nothing to offer, so the constructor throws before a dialog
    // can be opened.
    EXPECT_THROW(FileDialog(none, {{"Sumida", top.at("missing")}}), EInOutError);
}

// A remittance whose file exists proposes that file in its open dialog and takes another name.
TEST_F(FileDialogTest, AnOpenDialogTakesANewNameWithItsExtension) {
    ui::FileDialogRequest request;
    request.default_ext = "REM";
    // A full path: the dialog starts in its folder and proposes just the last part, "b.REM".
    request.file_name = top.at("root/b.REM");
    json s = open(std::make_shared<FileDialog>(request, folders));
    EXPECT_EQ(s["caption"], "Abrir");
    EXPECT_EQ(s["name"], "b.REM");
    // A name without a file behind it is accepted here, unlike a folder's name, and gets the
    // default extension: "PG0101" becomes "PG0101.REM".
    answer({{"result", mrOk}, {"name", "PG0101"}});
    EXPECT_EQ(display.dialog_answer(id), mrOk);
    EXPECT_EQ(request.file_name, std::filesystem::canonical(top.at("root")).string() + "/PG0101.REM");
    // The dialog only settles the name; creating the file is left to the caller.
    EXPECT_FALSE(std::filesystem::exists(request.file_name));
}

TEST_F(DialogTest, APreviewServesItsPdfAndPrintsWhileItStaysOpen) {
    TempFolder files;
    // The content only has to be recognisable: the display is expected to hand back these bytes
    // unchanged.
    const std::string pdf = files.write("relatorio.pdf", "%PDF-1.4 two pages");
    int prints = 0;
    ui::PreviewRequest request;
    request.title = "Títulos";
    request.page_count = [] { return 2; };
    request.save_file = [&] { return pdf; };
    // Counts up with each call, so that two prints give two different paths and a lost or repeated
    // one would be seen.
    request.print = [&] { return "/impressos/" + std::to_string(++prints) + ".pdf"; };
    json s = open(std::make_shared<PreviewDialog>(request));
    EXPECT_EQ(s["kind"], "preview");
    EXPECT_EQ(s["caption"], "Títulos");
    EXPECT_EQ(s["pages"], 2);
    EXPECT_EQ(s["canPrint"], true);
    ASSERT_NE(display.dialog_document(id), nullptr);
    EXPECT_EQ(*display.dialog_document(id), "%PDF-1.4 two pages");
    // An id that belongs to no dialog gives a null pointer, not an error.
    EXPECT_EQ(display.dialog_document(id + 1), nullptr);

    answer({{"action", "print"}});
    answer({{"action", "print"}});
    // Printing is not an answer: after two prints the caller is still waiting, and the state lists
    // both results in order.
    EXPECT_EQ(display.dialog_answer(id), mrNone);
    EXPECT_EQ(shown()["printed"], json::array({"/impressos/1.pdf", "/impressos/2.pdf"}));
    refused({{"action", "browse"}}, "não aceita a ação \"browse\"");
    answer({{"result", mrCancel}});
    EXPECT_NE(display.dialog_answer(id), mrNone);

    // Neither save_file nor print is set: the preview still opens, but it reports that it has no
    // document and refuses to print.
    ui::PreviewRequest unprintable;
    unprintable.page_count = [] { return 1; };
    EXPECT_EQ(open(std::make_shared<PreviewDialog>(unprintable))["document"], false);
    refused({{"action", "print"}}, "não pode imprimir");

    ui::PreviewRequest unreadable;
    unreadable.save_file = [&] { return files.at("nada.pdf"); };
    // The file is read while the dialog is built, so a missing one fails here and not when the
    // page asks for it. The braces matter: with parentheses the statement would declare a new
    // variable called `unreadable`.
    EXPECT_THROW(PreviewDialog{unreadable}, EInOutError);
}

TEST_F(DialogTest, OnlyTheTopDialogTakesAnswersAndAMessageTakesNoFields) {
    const int message = display.open_dialog(ui::DialogRequest{"Continuar?", "", mtConfirmation, {mbYes, mbNo}});
    ui::InputRequest request{"Lote", "Número", ""};
    const int input = display.open_dialog(std::make_shared<InputDialog>(request));
    // Points the helpers at the message underneath, while shown() still gives the input box on
    // top. The refusal therefore checks that the box is unchanged and the message unanswered.
    id = message;
    refused({{"result", mrYes}}, "não é a que está aberta");
    // Closing the box puts the message back on top. From here on it is refused for what the
    // request contains and no longer for its position.
    display.close_dialog(input);
    refused({{"result", mrYes}, {"value", "1"}}, "não aceita \"value\"");
    refused({{"action", "print"}}, "não aceita a ação \"print\"");
    EXPECT_EQ(shown()["kind"], "message");
    // The same result that was refused while the box was open is now taken.
    answer({{"result", mrYes}});
    EXPECT_EQ(display.dialog_answer(message), mrYes);
}

}  // namespace
