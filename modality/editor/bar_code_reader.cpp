// The serial bar-code reader of the payment-modality editor: the port opened at each show with
// the station's settings of VESKA_PCP.PARAMETRO_BALANCA, each code read put into the entry edit
// of the row's bank and kind, the lamps of the bank pages, and the "Leitor" button with the
// port's own settings dialog. The port is closed while the editor is hidden, so a code read
// meanwhile cannot land in a row nobody is looking at.
#include <string>

#include "modality/bar_codes.h"
#include "modality/editor/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "modality/editor/control_builder.h"
#include "modality/editor/parts.h"
#include "modality/editor/slip_pages.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/serial/ComDataPacket.h"
#include "platform/serial/ComLed.h"
#include "platform/serial/ComPort.h"
#include "platform/ui/Dialogs.h"
#include "routines/U_VESKA.h"

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;

namespace {

struct Lamp {
    const char* page;
    const char* lamp;
    const char* label;
};

const Lamp kLamps[] = {
    {"TabSheet_terceiro", "ComLed1", "lblCodBarBrd"},
    {"TabSheet2", "ComLed2", "lblCodBarHSBC"},
    {"TabDupBancariaBB", "ComLed3", "lblCodBarBrasil"},
    {"TabDupBancariaReal", "ComLed4", "lblCodBarraReal"},
    {"TabDupBancariaUnb", "ComLed5", "lblCodBarraUnb"},
    {"TabDupBancariaCtb", "ComLed6", "lblCodBarraCtb"},
    {"TabItau", "ComLed7", "lblCodBarraItau"},
    {"TabDupBancariaSantander", "ComLed8", "lblCodBarraSantander"},
    {"TabDupBancariaBradesco", "ComLed9", "Label235"},
    {"TabContasTributosComCodigoBarras", "ComLed10", "Label263"},
    {"TabContasTributosComCodigoBarrasSantander", "ComLed11", "Label269"},
    {"tabSofisaTT", "ComLed12", "lblSofisaLeitorCodBarraDesativado"},
    {"tabBanrisulTT", "ComLed13", "lblBanrisulLeitorCodBarraDesativado"},
    {"tabSafraTitulo", "ComLed14", "lblSafraLeitorCodBarraDesativado"},
    {"TbSDupBancariaSicoob", "ComLedSicoob", "LblCodBarSicoob"},
    {"TbSContasTributosComCodigoBarrasSicoob", "ComLedCtoSicoob", "LblCodBarCtoSicoob"},
};

// The station's row applied to the port; a value outside the known ones leaves the setting as
// it is, except stop bits and parity, which fall to two stop bits and a parity bit always 0.
void apply_settings(TComPort& port, TDataSet& row) {
    port.Port = row.FieldByName("porta_leitor")->AsString();
    switch (row.FieldByName("bits_segundos_leitor")->AsInteger()) {
        case 2400: port.BaudRate = br2400; break;
        case 4800: port.BaudRate = br4800; break;
        case 9600: port.BaudRate = br9600; break;
        case 14400: port.BaudRate = br14400; break;
        case 19200: port.BaudRate = br19200; break;
        case 38400: port.BaudRate = br38400; break;
        default: break;
    }
    switch (row.FieldByName("bits_dados_leitor")->AsInteger()) {
        case 5: port.DataBits = dbFive; break;
        case 6: port.DataBits = dbSix; break;
        case 7: port.DataBits = dbSeven; break;
        case 8: port.DataBits = dbEight; break;
        default: break;
    }
    TField* stop = row.FieldByName("Bits_Parada_leitor");
    const double stop_bits = stop->IsNull() ? 0 : stop->AsFloat();
    port.StopBits = stop_bits == 1 ? sbOneStopBit : stop_bits == 1.5 ? sbOne5StopBits : sbTwoStopBits;
    const std::string parity = row.FieldByName("Paridade_leitor")->AsString();
    port.Parity.Bits = parity == "Nenhum" ? prNone
                       : parity == "Par"  ? prEven
                       : parity == "Ímpar" ? prOdd
                       : parity == "Marca" ? prMark
                                           : prSpace;
    const std::string flow = row.FieldByName("Controle_Fluxo_leitor")->AsString();
    if (flow == "Nenhum") port.FlowControl.SetFlowControl(fcNone);
    else if (flow == "Hardware") port.FlowControl.SetFlowControl(fcHardware);
    else if (flow == "Software") port.FlowControl.SetFlowControl(fcSoftware);
}

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::ConectaLeitorCodBar() {
    try {
        if (ComPortLeitor->Connected()) ComPortLeitor->Close();
        Q_ParametroPerifericos->Close();
        Q_ParametroPerifericos->ParamByName("codigo_empresa")->SetAsInteger(GetEmpresa().AsInteger());
        Q_ParametroPerifericos->ParamByName("estacao")->SetAsString(UpperCase(GetNomeMaquina()));
        Q_ParametroPerifericos->Open();
        if (Q_ParametroPerifericos->IsEmpty()) return;
        apply_settings(*ComPortLeitor, *Q_ParametroPerifericos);
        ComDataPacketLeitor->StartString = "";
        ComDataPacketLeitor->StopString = "\r\n";
        // Readers set to end a code with CR or LF alone are read as well.
        ComDataPacketLeitor->AnyLineEnd = true;
        ComPortLeitor->Open();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception&) {
        MessageDlg("Problemas ao abrir conexão com o leitor de CodBar!\r\nVerifique as suas configurações no cadastro "
                   "de parâmetros ou no botão \"Leitor\" desta Tela!",
                   mtError, {mbOK});
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_LeitorClick(TObject*) {
    try {
        if (ComPortLeitor->Connected()) ComPortLeitor->Close();
        ComPortLeitor->ShowSetupDialog();
        if (!ComPortLeitor->Connected()) ComPortLeitor->Open();
    } catch (const Exception&) {
        // No reader attached, or settings it does not take: the port stays closed.
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ComDataPacketLeitorPacket(TObject*, const std::string& Str) {
    const std::string code = Trim(Str);
    if (!MainTable || !MainTable->Active()) return;
    // The slip entry of the row's bank; kind "11" goes to the collection page's bar code, which
    // 237 has on its "CNAB 240" page only.
    const modality::SlipPage* page = modality::slip_page_of_row(*this);
    if (page) {
        const modality::CollectionPageEdits* collection = modality::collection_page_edits(page->bank);
        const bool bill = MainTable->FieldByName("MODALIDADE_PAGAMENTO")->AsString() == "11" && collection &&
                          page->layout != 1;
        if (!bill) {
            // Only the text: the checks and the map run when the person presses Enter or leaves it.
            Control<TCustomEdit>(page->entry)->SetText(code);
            return;
        }
        // The collection edit hands its text to CODIGO_BARRA_BOLETO at once: only a code the
        // entry takes gets there (as its digits), never one cut to the column's width. It is
        // decomposed when the person leaves the edit.
        try {
            Control<TCustomEdit>(collection->bar_code)->SetText(code.empty() ? code : modality::check_collection_entry(code));
        } catch (const EAbort&) {
            // Refused with its message; the row keeps its code.
        }
        return;
    }
    MessageDlg("Atenção!\r\nInforme o Banco da Modalidade para Ler o Codbar!", mtError, {mbOK});
}

namespace modality {

void bind_bar_code_reader(Editor& e) {
    e.ComPortLeitor = new TComPort(&e);
    e.ComPortLeitor->Name = "ComPortLeitor";
    e.ComPortLeitor->Port = "COM2";
    e.ComDataPacketLeitor = new TComDataPacket(&e);
    e.ComDataPacketLeitor->Name = "ComDataPacketLeitor";
    e.ComDataPacketLeitor->SetComPort(e.ComPortLeitor);
    e.ComDataPacketLeitor->OnPacket = [&e](TObject* s, const std::string& text) { e.ComDataPacketLeitorPacket(s, text); };
    e.ComDataPacketLeitor->OnDiscard = [](TObject*, TComDiscardReason reason, const std::string&) {
        MessageDlg(reason == drOverflow
                       ? "Atenção!\r\nO leitor de CodBar enviou mais dados do que cabem em um código, sem o fim de "
                         "linha; foram descartados. Leia o código novamente."
                       : "Atenção!\r\nO leitor de CodBar parou no meio de um código, sem o fim de linha; o código "
                         "incompleto foi descartado. Leia o código novamente.",
                   mtWarning, {mbOK});
    };
    e.Q_ParametroPerifericos = new TQuery(&e);
    e.Q_ParametroPerifericos->Name = "Q_ParametroPerifericos";
    e.Q_ParametroPerifericos->DatabaseName = "Data_Base";
    e.Q_ParametroPerifericos->SQL.Add("SELECT /*PRG #6018 */ * FROM veska_pcp.parametro_balanca");
    e.Q_ParametroPerifericos->SQL.Add("WHERE codigo_empresa = :codigo_empresa");
    e.Q_ParametroPerifericos->SQL.Add("AND estacao        = :estacao");

    e.B_Leitor->Hint = "Possibilita configurar o Dispositivo Óptico (Leitor CodBar)";
    e.B_Leitor->OnClick = [&e](TObject* s) { e.B_LeitorClick(s); };

    Builder b(e);
    for (const Lamp& l : kLamps) {
        auto* page = e.Control<TWinControl>(l.page);
        auto* label = dynamic_cast<TLabel*>(e.FindComponent(l.label));
        if (!label) label = b.label(*page, l.label, l.label == std::string("lblCodBarBrd") ? "Leitor CodBar desativado"
                                                                                           : "Leitor CodBar");
        auto* lamp = b.add<TComLed>(*page, l.lamp);
        lamp->Kind = lkGreenLight;
        lamp->OnChange = [label](TObject*, TLedState state) {
            label->Caption = state == lsOn ? "Leitor CodBar ativado" : "Leitor CodBar desativado";
        };
        lamp->SetComPort(e.ComPortLeitor);
    }

    TNotifyEvent hidden = e.OnHide;
    e.OnHide = [&e, hidden](TObject* s) {
        if (hidden) hidden(s);
        if (e.ComPortLeitor->Connected()) e.ComPortLeitor->Close();
    };
}

}  // namespace modality
