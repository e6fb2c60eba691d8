// The database routines of U_VESKA. Each one runs a temporary query of its own on
// "Data_Base" and frees it on every path.
#include "routines/U_VESKA.h"

#include <memory>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/db/DBTables.h"
#include "platform/db/DatabaseErrors.h"
#include "platform/ui/Graphics.h"

namespace {

// The query gets no owner component, so the unique_ptr alone frees it, also when opening or
// reading throws. It comes back closed and without a statement: callers add the SQL, bind the
// parameters and then open or execute, in that order.
std::unique_ptr<TQuery> consulta_temporaria(const char* banco = "Data_Base") {
    auto q = std::make_unique<TQuery>(nullptr);
    q->DatabaseName = banco;
    return q;
}

// Turns a null query into an EInvalidOperation that names the calling routine, before anything is
// dereferenced. The reference returned is the caller's own query, not a copy.
TQuery& requer_consulta(TQuery* Query, const char* rotina) {
    if (Query == nullptr) throw EInvalidOperation(std::string(rotina) + ": nenhuma consulta foi informada.");
    return *Query;
}

// A key value in its own type (an unassigned variant is a null key).
void vincula(TParam& param, const Variant& valor) {
    param.SetValue(valor.IsEmpty() ? Variant::Null() : valor);
}

// The lookup statement of GetValorCampo and GetValoresCampos, opened.
std::unique_ptr<TQuery> abre_busca(const std::string& Tabela, const std::string& Campos,
                                   const std::string& CampoChave, const std::string& CondicaoExtra,
                                   const Variant& ValorChave) {
    auto q = consulta_temporaria();
    // The key is the only bound value; the names are pasted into the text. A null key finds no
    // row, since a comparison with NULL is not true in SQL.
    q->SQL.Add("SELECT " + Campos + " FROM " + Tabela + " WHERE " + CampoChave + " = :1");
    // The parentheses keep an OR in the condition from widening the search: A = 1 OR B = 2 gives K
    // = :1 AND (A = 1 OR B = 2), so the key test holds for both halves.
    if (!CondicaoExtra.empty()) q->SQL.Add("AND (" + CondicaoExtra + ")");
    vincula(*q->ParamByName("1"), ValorChave);
    q->Open();
    return q;
}

// A sequence name as program text may hold it: SCHEMA.NAME of letters, digits, '_', '$', '#'.
bool nome_de_sequencia(const std::string& nome) {
    if (nome.empty()) return false;
    // A sequence name cannot be bound as a parameter, so its bytes are checked one by one.
    // VESKA.SEQ_1 passes; SEQ 1 fails on the blank, and an accented letter fails because its UTF-8
    // bytes lie outside these ranges.
    for (unsigned char c : nome) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '$' || c == '#' || c == '.';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

std::string GetNomeEmpresa(double CodigoEmpresa) {
    if (CodigoEmpresa <= 0) return "<Todas>";
    auto q = consulta_temporaria();
    q->SQL.Add("select RAZAO_SOCIAL NOME from VESKA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa");
    q->ParamByName("empresa")->SetAsFloat(CodigoEmpresa);
    q->Open();
    if (q->IsEmpty()) return "";
    return UpperCase(q->FieldByName("NOME")->AsString());  // a-z only: accented letters stay
}

std::string GetNomeEmpresa(const Variant& CodigoEmpresa) { return GetNomeEmpresa(CodigoEmpresa.AsFloat()); }

std::unique_ptr<TBitmap> GetLogotipoEmpresa() {
    try {
        auto q = consulta_temporaria();
        q->SQL.Add("SELECT LOGOTIPO FROM VESKA_FIS.EMPRESA");
        // The server picks the company through the same package function that GetEmpresa reads, so
        // no parameter is bound.
        q->SQL.Add(" WHERE CODIGO_EMPRESA = VESKA.PKG_VESKA.GET_EMPRESA");
        q->Open();
        if (q->IsEmpty()) return nullptr;
        TField* logotipo = q->FieldByName("LOGOTIPO");
        if (logotipo->IsNull()) return nullptr;
        return ui::bitmap_from_blob(logotipo->AsString());
    } catch (...) {
        // A report prints without its logo rather than fail.
        return nullptr;
    }
}

std::string GetUsuario() {
    auto q = consulta_temporaria();
    // USER is a reserved word in Oracle, so the alias has to be quoted to serve as a column name.
    q->SQL.Add("select user \"USER\" from dual");
    q->Open();
    return q->FieldByName("USER")->AsString();
}

int GetCodigoUsuario() {
    auto q = consulta_temporaria();
    q->SQL.Add("select uid \"CODIGO_USER\" from dual");
    q->Open();
    return q->FieldByName("CODIGO_USER")->AsInteger();
}

Variant GetValorCampo(const std::string& Tabela, const std::string& Campo, const std::string& CampoChave,
                      const std::string& CondicaoExtra, const Variant& ValorChave) {
    auto q = abre_busca(Tabela, Campo, CampoChave, CondicaoExtra, ValorChave);
    if (q->IsEmpty()) return Variant::Null();
    // Taken by position, not by name, so Campo may be an expression as well as a column.
    return q->Fields[0]->AsVariant();
}

std::unique_ptr<TParams> GetValoresCampos(const std::string& Tabela, const std::string& Campos,
                                          const std::string& CampoChave, const std::string& CondicaoExtra,
                                          const Variant& ValorChave) {
    auto q = abre_busca(Tabela, Campos, CampoChave, CondicaoExtra, ValorChave);
    if (q->IsEmpty()) return nullptr;
    auto valores = std::make_unique<TParams>();
    for (int i = 0; i < q->FieldCount(); ++i) {
        const TField* campo = q->Fields[i];
        // The data type is the column's, while the value set is its text. Both go into a list of
        // their own because the query and its fields are freed on return.
        TParam* p = valores->CreateParam(campo->DataType(), campo->FieldName, ptInputOutput);
        p->SetValue(Variant(campo->AsString()));
    }
    return valores;
}

Variant GetParametroConfig(const std::string& Campo) {
    auto q = consulta_temporaria();
    q->SQL.Add("SELECT " + Campo + " FROM VESKA.CONFIG_VESKA");
    q->Open();
    if (q->IsEmpty()) return Variant::Null();
    // Campo serves both as select text and as field name, so it should be a plain column name.
    return q->FieldByName(Campo)->AsVariant();
}

Variant GetEmpresa() {
    auto q = consulta_temporaria();
    q->SQL.Add("select VESKA.PKG_VESKA.Get_Empresa EMPRESA from dual");
    q->Open();
    return Variant(q->FieldByName("EMPRESA")->AsInteger());
}

void SubstituiTextoSQL(TQuery* Query, const std::string& Antigo, const std::string& Novo) {
    TQuery& q = requer_consulta(Query, "SubstituiTextoSQL");
    // Each line is searched by itself, so an Antigo that spans a line break is not found.
    for (int i = 0; i < q.SQL.Count(); ++i) q.SQL.SetString(i, SubstituiTexto(q.SQL[i], Antigo, Novo));
}

double GetProximaSequencia(const std::string& NomeSequencia) {
    // Trimmed outside the try because both handlers put the name into their message.
    const std::string nome = Trim(NomeSequencia);
    try {
        // Goes to the handlers below rather than straight to the caller, and no query is made for
        // such a name.
        if (!nome_de_sequencia(nome)) throw EDatabaseError("invalid sequence name");
        auto q = consulta_temporaria();
        // NEXTVAL uses up a number on each call and a rollback does not give it back, so gaps in
        // the series are normal.
        q->SQL.Add("SELECT " + nome + ".NEXTVAL SEQUENCIAL FROM DUAL");
        q->Open();
        return q->FieldByName("SEQUENCIAL")->AsFloat();
    } catch (const EDatabaseError& e) {
        // Another user's lock held past the wait is a busy database, said as such.
        if (db::reports_lock(e.Message)) throw;
        // An exception thrown in one handler is not caught by the next, so this message leaves the
        // function as it is. Without this separate handler, lock errors would fall into catch
        // (...) and lose their own text.
        throw Exception("Sequence " + nome + " não existe!");
    } catch (...) {
        // A missing sequence, a missing grant and a lost connection all read the same to the user.
        throw Exception("Sequence " + nome + " não existe!");
    }
}

TDateTime GetDataHoraServidor() {
    auto q = consulta_temporaria();
    q->SQL.Add("SELECT SYSDATE \"Data\" FROM DUAL");
    q->Open();
    return q->FieldByName("Data")->AsDateTime();
}

bool RegistroAlterado(TDataSet* Query) {
    if (Query == nullptr || !Query->Active()) return false;
    const TDataSetState estado = Query->State();
    // The first record being inserted may sit in a data set that still counts as empty, so
    // dsInsert is exempt from the empty test.
    if (Query->IsEmpty() && estado != dsInsert) return false;
    for (int i = 0; i < Query->FieldCount(); ++i) {
        const TField* campo = Query->Fields[i];
        // Blob fields go by their own Modified flag in whatever state the data set is; other
        // fields count only in dsEdit and dsInsert.
        if (const auto* blob = dynamic_cast<const TBlobField*>(campo)) {
            if (blob->Modified()) return true;
        } else if (estado == dsEdit) {
            // Compared as text, so a null replaced by an empty string is no change.
            if (VarToStr(campo->NewValue()) != VarToStr(campo->OldValue())) return true;
        } else if (estado == dsInsert) {
            // A new row has no old value to compare with, so a field that holds something counts
            // as a change, a default filled in by the program included.
            if (!campo->IsNull()) return true;
        }
    }
    return false;
}

void LimpaClausulaIn(int Chave) {
    auto q = consulta_temporaria();
    q->SQL.Add("DELETE VESKA.CLAUSULA_IN WHERE CHAVE = :Chave");
    q->ParamByName("Chave")->SetAsInteger(Chave);
    q->ExecSQL();
}

void InsereClausulaIn(int Chave, const Variant& Valor) {
    // The variant's type picks the column, and this text also closes the list opened by the INSERT
    // line. An Integer gives ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS ).
    std::string coluna;
    switch (Valor.Type()) {
        case VarType::SmallInt:
        case VarType::Integer:
        case VarType::Single:
        case VarType::Double:
        case VarType::Currency:
        case VarType::Byte: coluna = "NUMERO ) "; break;
        case VarType::Date: coluna = "DATA )"; break;
        case VarType::String: coluna = "CARACTER ) "; break;
        // Null and unassigned values end here too, before a query exists.
        default: throw Exception("Tipo de dado inválido!");
    }
    auto q = consulta_temporaria();
    q->SQL.Add("INSERT INTO VESKA.CLAUSULA_IN ( CHAVE , ");
    q->SQL.Add(coluna);
    q->SQL.Add("VALUES ( :CHAVE , :DADOS )");
    q->ParamByName("CHAVE")->SetAsInteger(Chave);
    vincula(*q->ParamByName("DADOS"), Valor);  // in its own type: a date stays a date
    q->ExecSQL();
}

void AtivaBlocosSQL(TQuery* Query, const std::vector<std::string>& Blocos, bool Ativa) {
    TQuery& q = requer_consulta(Query, "AtivaBlocosSQL");
    // The whole text is taken at once because a block can span several lines, unlike the
    // line-by-line work of SubstituiTextoSQL.
    const std::string antes = q.SQL.Text();
    const std::string depois = routines::ativa_blocos(antes, Blocos, Ativa);
    // Blocks already in the wanted state give the same text back, and the statement is then left
    // alone.
    if (depois != antes) q.SQL.SetText(depois);
}

TQuery* AbreConsulta(TQuery*& Query, const std::string& SQL) {
    // An earlier query held in this pointer is not freed here; its owner has to do that
    // beforehand.
    Query = nullptr;
    auto q = consulta_temporaria("data_base");
    q->SQL.Clear();
    q->SQL.Add(SQL);
    q->Open();
    // Ownership passes to the caller only once Open has succeeded; until then an error frees the
    // query.
    Query = q.release();
    return Query;
}

int EntidadeAtiva(double IdEntidade) {
    auto q = consulta_temporaria();
    q->SQL.Add(" select ativa ");
    q->SQL.Add("   from veska_ven.entidade ");
    q->SQL.Add("  where id_entidade = :id_entidade ");
    q->ParamByName("id_entidade")->SetAsFloat(IdEntidade);
    q->Open();
    // A missing entity and one whose ATIVA is 0 give the same answer.
    if (q->IsEmpty()) return 0;
    return q->FieldByName("ativa")->AsInteger();
}

void LeParametrosSessaoBDE(std::string& Parametros) {
    auto q = consulta_temporaria();
    q->SQL.Add("select * from veska.veska_session where name like '*BDE*%' order by n_value");
    q->Open();
    // Collected in a local string, so an error while reading leaves Parametros as it was. A row
    // named *BDE*ABC with value X becomes the line ABC=X.
    std::string linhas;
    for (q->First(); !q->Eof(); q->Next())
        linhas += SubstituiTexto(q->FieldByName("NAME")->AsString(), "*BDE*", "") + "=" +
                  q->FieldByName("C_VALUE")->AsString() + "\r\n";
    Parametros = linhas;
    // The host writes them for one reading only.
    q->Close();
    q->SQL.Clear();
    // In LIKE the asterisks are plain characters and only % is a wildcard, so this uses the same
    // filter as the select above. Parametros is already set if the delete fails.
    q->SQL.Add("delete veska.veska_session where name like '*BDE*%'");
    q->ExecSQL();
}

int VerificaLiberacaoVencimento(double CodigoEmpresa, double CodigoFornecedor, const std::string& NumeroTitulo,
                                const std::string& UsuarioLiberado, TDateTime DataVencimento) {
    auto q = consulta_temporaria();
    // The function is called inside a select, so its answer arrives as the column liberacao and is
    // read like a field.
    q->SQL.Add("select veska_fin.pkg_titulo_pagar.LiberacaoVencimentoPagar(:codigo_empresa, :codigo_fornecedor, "
               ":numero_titulo, :usuario_liberado, :data_vencimento) liberacao ");
    q->SQL.Add("from veska.dual ");
    q->ParamByName("codigo_empresa")->SetAsFloat(CodigoEmpresa);
    q->ParamByName("codigo_fornecedor")->SetAsFloat(CodigoFornecedor);
    q->ParamByName("numero_titulo")->SetAsString(NumeroTitulo);
    q->ParamByName("usuario_liberado")->SetAsString(UsuarioLiberado);
    q->ParamByName("data_vencimento")->SetAsDateTime(DataVencimento);
    q->Open();
    if (q->IsEmpty()) return 0;
    return q->FieldByName("liberacao")->AsInteger();
}
