/*
 * Builds five string lists whose items each pair a name with an object holding a dataset column, a
 * JSON field name and a value type. Every list starts as a table of Item rows, which build turns
 * into heap objects attached to a new TStringList. The results sit in global pointers that are
 * null before initialization and again after finalization. Initialization runs finalization first,
 * and both rely on LiberaListaJSON, which is also the clean-up when a list fails halfway through
 * building.
 */
#include "frame/UDeDadosParaJSON.h"

#include <initializer_list>
#include <memory>

TStringList* CamposTituloJSON = nullptr;
TStringList* CamposImpressaoJSON = nullptr;
TStringList* CamposCedenteJSON = nullptr;
TStringList* CamposContaJSON = nullptr;
TStringList* CamposConvenioJSON = nullptr;

TDeDadosParaJSON::TDeDadosParaJSON(const std::string& ANomeColunaDataSet,
                                   const std::string& ANomeColunaAPI,
                                   TJSONTipoCampo ATipoDoCampoJSon)
    : FNomeColunaDataSet(ANomeColunaDataSet),
      FNomeColunaAPI(ANomeColunaAPI),
      FTipoDoCampoJSON(ATipoDoCampoJSon) {}

// The cast is not checked at run time, so the list passed in must hold TDeDadosParaJSON objects,
// as the lists filled by add do. An item whose object was set to null gives null back. The index
// is handed on without a range check here.
TDeDadosParaJSON* CampoJSON(const TStringList& lista, int i) {
    return static_cast<TDeDadosParaJSON*>(lista.Objects(i));
}

namespace {

using T = TJSONTipoCampo;

// One row of the tables below. It holds only pointers to string literals, so copying a row is
// cheap; the std::string members of TDeDadosParaJSON make their own copies of column and field
// name.
struct Item {
    const char* nome;
    const char* coluna;
    const char* api;
    T tipo;
};

void add(TStringList& lista, const Item& item) {
    // The unique_ptr keeps the object until AddObject has returned. If AddObject throws, the
    // object is freed here; releasing it any earlier would leak it in that case.
    auto obj = std::make_unique<TDeDadosParaJSON>(item.coluna, item.api, item.tipo);
    lista.AddObject(item.nome, obj.get());
    obj.release();  // the list owns it now
}

// A title field with a source column: the item is named by the column.
Item com_coluna(const char* coluna, const char* api, T tipo = T::tpString) {
    // The column is used twice, as item name and as source column: the row for "VALOR" becomes an
    // item named VALOR with column VALOR, field TituloValor and type tpMoney. Rows that give no
    // type are tpString, the date columns among them.
    return {coluna, coluna, api, tipo};
}

// A field the service takes but no column fills yet: the item has an empty name and column.
Item sem_coluna(const char* api) { return {"", "", api, T::tpString}; }

// Company, account and agreement lists: named by the JSON field, the object left empty.
Item por_nome(const char* api, T tipo = T::tpString) { return {api, "", "", tipo}; }

// Returns a complete list that the caller owns, or throws; a half-filled list is never handed out.
TStringList* build(std::initializer_list<Item> items) {
    auto* lista = new TStringList();
    try {
        for (const Item& item : items) add(*lista, item);
    } catch (...) {
        // Frees the rows already added as well as the list: if the third row fails, the first two
        // objects go with it. The rethrow then keeps the caller from assigning its global pointer.
        LiberaListaJSON(lista);
        throw;
    }
    return lista;
}

// The rows made by sem_coluna all share the empty name, so a lookup by name cannot tell them
// apart; only their position or the field name in the attached object does. A row that gains a
// source column should move to com_coluna, which also changes its item name.
TStringList* build_titulo() {
    return build({
        com_coluna("LOCAL_PAGAMENTO", "TituloLocalPagamento"),
        com_coluna("CONTA_CORRENTE_DEFAULT", "CedenteContaNumero"),
        com_coluna("DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV"),
        com_coluna("ID_ESPECIE_COBRANCA", "CedenteConvenioNumero"),
        com_coluna("CODIGO_BANCO", "CedenteContaCodigoBanco"),
        com_coluna("CNPJ_CLIENTE", "SacadoCPFCNPJ"),
        com_coluna("EMAIL_FINANCEIRO", "SacadoEmail"),
        com_coluna("ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero"),
        com_coluna("BAIRRO", "SacadoEnderecoBairro"),
        com_coluna("CEP", "SacadoEnderecoCep"),
        com_coluna("CIDADE", "SacadoEnderecoCidade"),
        com_coluna("COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento"),
        com_coluna("ENDERECO", "SacadoEnderecoLogradouro"),
        com_coluna("SacadoEnderecoPais", "SacadoEnderecoPais"),
        com_coluna("UF", "SacadoEnderecoUf"),
        com_coluna("NOME_CLIENTE", "SacadoNome"),
        com_coluna("SacadoTelefone", "SacadoTelefone"),
        com_coluna("SacadoCelular", "SacadoCelular"),
        com_coluna("DATA_EMISSAO", "TituloDataEmissao"),
        com_coluna("DATA_VENCIMENTO", "TituloDataVencimento"),
        com_coluna("NUMERO_TITULO_BANCO", "TituloNossoNumero"),
        com_coluna("NUMERO_TITULO", "TituloNumeroDocumento"),
        com_coluna("VALOR", "TituloValor", T::tpMoney),
        com_coluna("ACEITE_COBRANCA", "TituloAceite"),
        com_coluna("TituloDocEspecie", "TituloDocEspecie"),
        sem_coluna("TituloCodDesconto"),
        com_coluna("DATA_DESCONTO", "TituloDataDesconto"),
        com_coluna("DESCONTO", "TituloValorDescontoTaxa"),
        sem_coluna("TituloCodDesconto2"),
        sem_coluna("TituloDataDesconto2"),
        sem_coluna("TituloValorDescontoTaxa2"),
        sem_coluna("TituloCodigoJuros"),
        sem_coluna("TituloDataJuros"),
        sem_coluna("TituloValorJuros"),
        com_coluna("TituloCodigoMulta", "TituloCodigoMulta"),
        com_coluna("TituloDataMulta", "TituloDataMulta"),
        com_coluna("MULTA", "TituloValorMultaTaxa"),
        com_coluna("TituloCodProtesto", "TituloCodProtesto"),
        com_coluna("DIAS_PROTESTO", "TituloPrazoProtesto"),
        sem_coluna("TituloCodBaixaDevolucao"),
        sem_coluna("TituloPrazoBaixa"),
        sem_coluna("TituloSacadorAvalista"),
        sem_coluna("TituloSacadorAvalistaEndereco"),
        sem_coluna("TituloSacadorAvalistaCidade"),
        sem_coluna("TituloSacadorAvalistaCEP"),
        sem_coluna("TituloSacadorAvalistaUF"),
        sem_coluna("TituloInscricaoSacadorAvalista"),
        sem_coluna("TituloEmissaoBoleto"),
        sem_coluna("TituloCategoria"),
        sem_coluna("TituloPostagemBoleto"),
        sem_coluna("TituloCodEmissaoBloqueto"),
        sem_coluna("TituloOutrosAcrescimos"),
        sem_coluna("TituloInformacoesAdicionais"),
        sem_coluna("TituloInstrucoes"),
        sem_coluna("TituloParcela"),
        sem_coluna("TituloVariacaoCarteira"),
        sem_coluna("TituloCodigoReferencia"),
        sem_coluna("TituloTipoCobranca"),
    });
}

TStringList* build_impressao() {
    return build({com_coluna("TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", T::tpInteger)});
}

// In this list and the next two the JSON field name is the item's own name. NomeColunaAPI of the
// attached object is empty, so code that walks these lists has to take the field from the item.
TStringList* build_cedente() {
    return build({
        por_nome("CedenteRazaoSocial"),
        por_nome("CedenteNomeFantasia"),
        por_nome("CedenteCPFCNPJ"),
        por_nome("CedenteEnderecoLogradouro"),
        por_nome("CedenteEnderecoNumero"),
        por_nome("CedenteEnderecoComplemento"),
        por_nome("CedenteEnderecoBairro"),
        por_nome("CedenteEnderecoCEP"),
        por_nome("CedenteEnderecoCidadeIBGE"),
        por_nome("CedenteTelefone"),
        por_nome("CedenteEmail"),
    });
}

// The type is still carried by the object although both its names are empty: ContaValidacaoAtiva
// has tpBoolean, while ContaNumero keeps the default tpString.
TStringList* build_conta() {
    return build({
        por_nome("ContaCodigoBanco"),
        por_nome("ContaAgencia"),
        por_nome("ContaAgenciaDV"),
        por_nome("ContaNumero"),
        por_nome("ContaNumeroDV"),
        por_nome("ContaTipo"),
        por_nome("ContaCodigoBeneficiario"),
        por_nome("ContaCodigoEmpresa"),
        por_nome("ContaValidacaoAtiva", T::tpBoolean),
        por_nome("ContaImpressaoAtualizada", T::tpBoolean),
    });
}

TStringList* build_convenio() {
    return build({
        por_nome("ConvenioNumero"),
        por_nome("ConvenioDescricao"),
        por_nome("ConvenioCarteira"),
        por_nome("ConvenioEspecie"),
        por_nome("ConvenioPadraoCNAB"),
        por_nome("ConvenioReiniciarDiariamente", T::tpBoolean),
        por_nome("ConvenioNumeroRemessa"),
        por_nome("ConvenioUtilizaVan", T::tpBoolean),
        por_nome("Conta", T::tpInteger),
        por_nome("ConvenioDensidaDeRemessa", T::tpInteger),
        por_nome("ConvenioApiId"),
        por_nome("ConvenioApiKey"),
        por_nome("ConvenioApiSecret"),
        por_nome("ConvenioEstacao"),
        por_nome("ConvenioNossoNumeroBanco", T::tpBoolean),
    });
}

}  // namespace

void LiberaListaJSON(TStringList*& lista) {
    if (lista == nullptr) return;
    // The local copy keeps the list reachable while the caller's pointer is already null. A global
    // therefore never points at a half-freed list, and a second call stops at the null test.
    TStringList* owned = lista;
    lista = nullptr;
    for (int i = 0; i < owned->Count(); ++i) {
        // The try sits inside the loop, so a failure skips one item and not the rest of the walk.
        try {
            delete CampoJSON(*owned, i);
            // Clearing the slot leaves no dangling pointer in the list for the time until the list
            // itself is deleted.
            owned->SetObject(i, nullptr);
        } catch (...) {
            // one item that cannot be freed does not keep the others alive
        }
    }
    delete owned;
}

void UDeDadosParaJSON_initialization() {
    // A list left over from an earlier load is freed first, so a reload never leaks.
    UDeDadosParaJSON_finalization();
    // Each pointer is set only when its list is complete. If build_conta throws, the first three
    // lists stay in place and the last two pointers stay null, a state that finalization handles
    // without special care.
    CamposTituloJSON = build_titulo();
    CamposImpressaoJSON = build_impressao();
    CamposCedenteJSON = build_cedente();
    CamposContaJSON = build_conta();
    CamposConvenioJSON = build_convenio();
}

// Works after a full load, a partial one or none, since null pointers are skipped; a second call
// does nothing.
void UDeDadosParaJSON_finalization() {
    LiberaListaJSON(CamposTituloJSON);
    LiberaListaJSON(CamposImpressaoJSON);
    LiberaListaJSON(CamposCedenteJSON);
    LiberaListaJSON(CamposContaJSON);
    LiberaListaJSON(CamposConvenioJSON);
}
