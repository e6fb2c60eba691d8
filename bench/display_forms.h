#pragma once
// The two screens both display benchmarks measure: a form of 200 controls and a grid of
// 100,000 rows coloured by its drawing handler.
#include <functional>
#include <string>

#include "platform/core/SysUtils.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemTable.h"
#include "platform/ui/Choices.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/display/display.h"
#include "bench_main.h"

namespace bench_display {

template <class T>
T* place(TForm& form, TWinControl* parent, const std::string& name) {
    T* c = new T(&form);
    c->Name = name;
    c->SetParent(parent);
    return c;
}

// 20 panels "P<p>" of a label "L<p>", 6 edits "E<p>_<e>", a check box "C<p>" and a button
// "B<p>" each: 200 controls. A click of a button runs `clicked` with its panel's label.
inline int build_200_controls(TForm& form, const std::function<void(TLabel&)>& clicked) {
    int controls = 0;
    for (int p = 0; p < 20; ++p) {
        auto* panel = place<TPanel>(form, &form, "P" + IntToStr(p));
        auto* label = place<TLabel>(form, panel, "L" + IntToStr(p));
        label->Caption = "Grupo " + IntToStr(p);
        for (int e = 0; e < 6; ++e) place<TEdit>(form, panel, "E" + IntToStr(p) + "_" + IntToStr(e))->SetText("texto");
        place<TCheckBox>(form, panel, "C" + IntToStr(p))->Caption = "Marcado";
        auto* button = place<TButton>(form, panel, "B" + IntToStr(p));
        button->Caption = "Botão";
        button->OnClick = [label, clicked](TObject*) { clicked(*label); };
        controls += 10;
    }
    return controls;
}

// The rows of the large grid: 100,000 (a few thousand in the small run).
inline int large_grid_rows() { return bench::size(100000, 3000); }

// The grid "G_Lista" over large_grid_rows() rows (CODIGO, NOME, VALOR); every third row is drawn
// red. The display shows it 100 rows a page.
inline void build_large_grid(TForm& form, ui::display::Display& display) {
    auto* table = new TMemTable(&form);
    table->AddFieldDef("CODIGO", ftInteger);
    table->AddFieldDef("NOME", ftString, 60);
    table->AddFieldDef("VALOR", ftFloat);
    table->Open();
    for (int i = 1; i <= large_grid_rows(); ++i) {
        table->Append();
        table->FieldByName("CODIGO")->SetAsInteger(i);
        table->FieldByName("NOME")->SetAsString("Fornecedor " + IntToStr(i));
        table->FieldByName("VALOR")->SetAsFloat(i * 1.25);
        table->Post();
    }
    table->First();
    auto* source = new TDataSource(&form);
    source->SetDataSet(table);
    auto* grid = place<TDBGrid>(form, &form, "G_Lista");
    grid->DataSource = source;
    grid->OnDrawColumnCell = [table, grid](TObject*, const TRect& rect, int, TColumn* column, TGridDrawState) {
        if (table->FieldByName("CODIGO")->AsInteger() % 3 == 0) grid->Canvas()->Font.Color = clRed;
        grid->DefaultDrawColumnCell(rect, 0, column, 0);
    };
    display.set_page_rows(100);
}

}  // namespace bench_display
