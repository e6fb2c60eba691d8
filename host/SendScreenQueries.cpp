/*
 * Holds the SQL that the send-to-bank screen runs, with named parameters that SendScreen fills in.
 * Q_Pagamento finds the batch, whose account selects the row of Q_Parametro and whose payment date
 * goes to Q_Arquivo and Q_Remessa. Q_Arquivo returns one row for each payment, Q_Remessa the next
 * file number for that date, and Q_Lote the groups the payments fall into. Q_Arquivo's total, both
 * of its arms and Q_Lote repeat the same conditions on RETORNO and AGENDADO; a change to one must
 * be made in all, or counts, rows and groups would describe different sets of payments.
 */
#include "host/SendScreenQueries.h"

namespace host::send_screen_sql {

// Lists every electronic batch in one state rather than a single batch, so the caller must
// position it on the batch it wants, and a batch whose SITUACAO has changed since it was read is
// simply not in the list. The view's columns pass through V.*, and SendScreen reads
// SEQUENCIAL_PAGAMENTO, DATA_PAGAMENTO and SEQUENCIAL_CONTA_CORRENTE by name, so the view must
// keep them. DATA_PAGAMENTO_ARQUIVO is the same payment date as eight digits of text, year first:
// 5 March ends in 0305. SEQUENCIAL_PAGAMENTO settles the order among batches of one date.
const char* const Q_Pagamento = R"sql(
SELECT /*PRG# 3613*/ V.*,
       TO_CHAR(V.DATA_PAGAMENTO, 'YYYYMMDD') DATA_PAGAMENTO_ARQUIVO
  FROM VESKA_FIN.V_PAGAMENTO_ELETRONICO V
 WHERE V.SITUACAO = :SITUACAO
   AND V.TIPO = 'E'
 ORDER BY V.DATA_PAGAMENTO, V.SEQUENCIAL_PAGAMENTO
)sql";

// NUMERO_CONTA_HSBC / _BRASIL carry all but the last character of a longer check digit; the
// DIGITO_CONTA columns its last character.
const char* const Q_Parametro = R"sql(
SELECT /*PRG# 3613*/ P.QUANTIDADE_APROVACAO,
       P.CODIGO_TIPO_BAIXA,
       P.SEQUENCIAL_CONTA_CORRENTE,
       P.CODIGO_ESPECIE_MOVIMENTO,
       P.CODIGO_HISTORICO_BANCARIO,
       P.DIRETORIO_ARQUIVO_REMESSA,
       P.DIRETORIO_ARQUIVO_RETORNO,
       P.NUMERO_PAGAMENTO,
       P.SEQUENCIAL_PAGA_ELETRONICO,
       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,
       B.CODIGO_BANCO,
       B.NOME BANCO,
       A.CODIGO_AGENCIA,
       A.DIGITO_AGENCIA,
       A.NOME AGENCIA,
       A.ENDERECO ENDERECO_AGENCIA,
       C.NUMERO_CONTA,
       CASE WHEN LENGTH(C.DIGITO_CONTA) > 1
            THEN C.NUMERO_CONTA || SUBSTR(C.DIGITO_CONTA, 1, LENGTH(C.DIGITO_CONTA) - 1)
            ELSE C.NUMERO_CONTA END NUMERO_CONTA_HSBC,
       CASE WHEN LENGTH(C.DIGITO_CONTA) > 1
            THEN C.NUMERO_CONTA || SUBSTR(C.DIGITO_CONTA, 1, LENGTH(C.DIGITO_CONTA) - 1)
            ELSE C.NUMERO_CONTA END NUMERO_CONTA_BRASIL,
       SUBSTR(C.DIGITO_CONTA, -1) DIGITO_CONTA,
       SUBSTR(C.DIGITO_CONTA, -1) DIGITO_CONTA_HSBC,
       SUBSTR(C.DIGITO_CONTA, -1) DIGITO_CONTA_BRASIL,
       C.NOME NOME_CONTA,
       C.IDENTIFICACAO_EMPRESA,
       C.CODIGO_CONVENIO_PAGFOR CODIGO_CONVENIO_PAGAMENTO,
       C.CONTA_COMPLEMENTAR,
       DECODE(E.TIPO_PESSOA, 'J', '02', '01') TIPO_INSCRICAO_EMPRESA,
       C.CNPJ CNPJ_EMPRESA,
       H.DESCRICAO HISTORICO,
       M.DESCRICAO TIPO_ESPECIE,
       X.DESCRICAO DESCRICAO_BAIXA,
       E.ENDERECO || ' ' || E.NUMERO ENDERECO,
       E.CIDADE,
       SUBSTR(REPLACE(E.CEP, '-'), 1, 5) CEP,
       SUBSTR(REPLACE(E.CEP, '-'), 6, 4) COMPLEMENTO_CEP,
       E.UF,
       SUBSTR(B.CODIGO_BANCO, 1, 3) || SUBSTR(A.CODIGO_AGENCIA, 1, 5) ||
       LPAD(C.IDENTIFICACAO_EMPRESA, 12, '0') CODIGO_CONVENIO_SANTANDER,
       B.VERSAO_LEIAUTE_ARQUIVO_PAGFOR,
       B.DENSIDADE_GRAVACAO_PAGFOR
  FROM VESKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO P
  JOIN VESKA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = P.SEQUENCIAL_CONTA_CORRENTE
  JOIN VESKA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA
  JOIN VESKA_FIN.BANCO B ON B.CODIGO_BANCO = P.CODIGO_BANCO
  JOIN VESKA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA
  LEFT JOIN VESKA_FIN.HISTORICO_BANCARIO H ON H.CODIGO_HISTORICO_BANCARIO = P.CODIGO_HISTORICO_BANCARIO
  LEFT JOIN VESKA_FIN.ESPECIE_MOVIMENTO M ON M.CODIGO_ESPECIE_MOVIMENTO = P.CODIGO_ESPECIE_MOVIMENTO
  LEFT JOIN VESKA_FIN.TIPO_BAIXA X ON X.CODIGO_TIPO_BAIXA = P.CODIGO_TIPO_BAIXA
 WHERE P.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE
)sql";

// Title items (D): the item, its title T, its modality row M, the supplier F, the company E,
// the batch P; by outer join the GPS code G and the payee's bank BF. The payee's name, kind and
// document fall back to the supplier's for modality banks 399, 341 and 1.
// DIAS_ATRASO: a due date on a weekend counts from the Monday when the bank pays on a Monday.
// Transfers (T): the transfer R, its batch P and company E, the receiving account CD with its
// agency AD and owning company ED. A transfer is routed as a payment to the receiving bank: the
// clearing code "000" at the paying account's bank (CP, AP), otherwise "018", a TED, whatever kind
// the transfer carries (the company moves its own money by TED); the ISPB is the receiving
// bank's registry row's (BD, by outer join: none where the bank has no row).
// An item or transfer the bank accepted (RETORNO 'O', or 'F' as the ERP finalized it), and an
// item it scheduled and has not answered yet (AGENDADO set, RETORNO empty), is left out of every
// query of the send, so that a batch sent again pays only the others.
// The count and the total (S) run over the same joins as the rows, once per opening, and every
// row reads them; window functions would hold every wide row in a temporary table first. Each
// arm computes its own VALOR_MORA, so that the rows are not copied through an outer query.
// For the same reason each transfer column has the kind of its title column (CAST of a NULL or
// a constant to the title column's type; NVL(x, NULL) where the title column is computed): the
// embedded database reads V straight from the two arms only when the columns agree.
// Choices are CASEs rather than DECODEs: a CASE computes only the branch it takes.
const char* const Q_Arquivo = R"sql(
WITH S AS (SELECT COUNT(*) QTD_PAGAMENTOS, SUM(X.VALOR) VALOR_TOTAL
           FROM (SELECT M.VALOR
                   FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO I
                   JOIN VESKA_FIN.PAGAMENTO_ELETRONICO P ON P.SEQUENCIAL_PAGAMENTO = I.SEQUENCIAL_PAGAMENTO
                   JOIN VESKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR
                   JOIN VESKA_FIN.TITULO_PAGAR_MODALIDADE M
                     ON M.ID_TITULO_PAGAR_MODALIDADE = I.ID_TITULO_PAGAR_MODALIDADE
                   JOIN VESKA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR
                   JOIN VESKA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA
                  WHERE I.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO
                    AND (I.RETORNO IS NULL AND I.AGENDADO IS NULL OR I.RETORNO NOT IN ('O', 'F'))
                 UNION ALL
                 SELECT R.VALOR
                   FROM VESKA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA R
                   JOIN VESKA_FIN.PAGAMENTO_ELETRONICO P ON P.SEQUENCIAL_PAGAMENTO = R.SEQUENCIAL_PAGAMENTO
                   JOIN VESKA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA
                   JOIN VESKA_FIN.CONTA_CORRENTE CD ON CD.SEQUENCIAL_CONTA_CORRENTE = R.SEQUENCIAL_CONTA_DESTINO
                   JOIN VESKA_FIN.AGENCIA AD ON AD.SEQUENCIAL_AGENCIA = CD.SEQUENCIAL_AGENCIA
                   JOIN VESKA_FIS.EMPRESA ED ON ED.CODIGO_EMPRESA = CD.CODIGO_EMPRESA
                  WHERE R.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO
                    AND NVL(R.RETORNO, ' ') NOT IN ('O', 'F')) X)
SELECT /*PRG# 3613*/ V.*
  FROM (SELECT 'D' TIPO,
               T.CODIGO_EMPRESA,
               I.SEQUENCIAL_ITEM_PAGAMENTO,
               I.SEQUENCIAL_TITULO_PAGAR,
               E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,
               E.CGC CGC_EMPRESA,
               E.INSCRICAO_ESTADUAL INSCRICAO_EMPRESA,
               T.NUMERO_TITULO,
               T.NUMERO_TITULO_BANCO,
               T.DATA_EMISSAO DATA_EMISSAO_SEM_FORMATO,
               TO_CHAR(T.DATA_EMISSAO, 'YYYYMMDD') DATA_EMISSAO,
               T.DATA_VENCIMENTO DATA_VENCIMENTO_SEM_FORMATO,
               CASE WHEN M.CODIGO_BANCO_MODALIDADE = 399 THEN TO_CHAR(T.DATA_VENCIMENTO, 'DDMMYYYY')
                    ELSE TO_CHAR(T.DATA_VENCIMENTO, 'YYYYMMDD') END DATA_VENCIMENTO,
               TO_CHAR(T.DATA_DESCONTO, 'YYYYMMDD') DATA_DESCONTO,
               T.DATA_DESCONTO DATA_DESCONTO1,
               T.DATA_VENCIMENTO_ORIGINAL,
               T.TIPO_DESCONTO,
               T.DESCONTO,
               T.DESCONTO_DIARIO,
               T.DESPESAS,
               T.ABATIMENTO,
               T.MULTA,
               T.MORA_DIARIA,
               M.TIPO_DOCUMENTO,
               M.DIGITO_CODIGO_BARRA,
               M.DATA_VENCIMENTO_BOLETO,
               M.DATA_PAGAMENTO_BOLETO,
               CASE WHEN M.CODIGO_INDICE = 1 THEN 9 ELSE M.CODIGO_INDICE END CODIGO_INDICE,
               M.CODIGO_INDICE CODIGO_MOEDA,
               M.VALOR_DOCUMENTO,
               NVL(TRUNC(:DATA_PAGAMENTO) - TRUNC(T.DATA_VENCIMENTO_ORIGINAL) -
                   CASE WHEN TO_CHAR(:DATA_PAGAMENTO, 'D') = '2'
                        THEN CASE TO_CHAR(T.DATA_VENCIMENTO_ORIGINAL, 'D') WHEN '7' THEN 2 WHEN '1' THEN 1 ELSE 0 END
                        ELSE 0 END, 0) DIAS_ATRASO,
               M.CARTEIRA,
               M.NOSSO_NUMERO,
               M.FATOR_VENCIMENTO,
               M.MODALIDADE_PAGAMENTO,
               M.DESCRICAO_MODALIDADE,
               M.CAMPO_LIVRE,
               M.INSTRUCAO,
               M.FINALIDADE_DOC,
               M.TIPO_CONTA TIPO_CONTA_TITULO_PAGAR,
               F.TIPO_PESSOA,
               T.CODIGO_FORNECEDOR,
               F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR,
               F.ENDERECO ENDERECO_FORNECEDOR,
               F.BAIRRO BAIRRO_FORNECEDOR,
               F.CIDADE CIDADE_FORNECEDOR,
               F.CEP CEP_FORNECEDOR,
               F.CGC CGC_FORNECEDOR,
               F.UF UF_FORNECEDOR,
               RPAD(SUBSTR(REPLACE(REPLACE(REPLACE(F.CGC, '-'), '.'), '/'), 1,
                           LENGTH(REPLACE(REPLACE(REPLACE(F.CGC, '-'), '.'), '/')) - 2), 13, '0') ||
               SUBSTR(REPLACE(REPLACE(REPLACE(F.CGC, '-'), '.'), '/'), -2) CPF_FORNECEDOR,
               CASE WHEN M.CODIGO_BANCO_MODALIDADE = 33 THEN M.TIPO_CONTA
                    WHEN M.TIPO_CONTA = 'CC' THEN '1'
                    WHEN M.TIPO_CONTA = 'PP' THEN '2'
                    ELSE TO_CHAR(TO_NUMBER(M.TIPO_CONTA)) END TIPO_CONTA,
               M.CODIGO_BANCO_FORNECEDOR,
               M.CODIGO_AGENCIA_FORNECEDOR,
               M.DIGITO_AGENCIA_FORNECEDOR,
               M.CONTA_CORRENTE_FORNECEDOR CONTA_CORRENTE,
               CASE WHEN LENGTH(M.DIGITO_CONTA_FORNECEDOR) > 1
                    THEN M.CONTA_CORRENTE_FORNECEDOR ||
                         SUBSTR(M.DIGITO_CONTA_FORNECEDOR, 1, LENGTH(M.DIGITO_CONTA_FORNECEDOR) - 1)
                    ELSE M.CONTA_CORRENTE_FORNECEDOR END CONTA_CORRENTE_HSBC,
               M.DIGITO_CONTA_FORNECEDOR DIGITO_CONTA_CORRENTE,
               SUBSTR(M.DIGITO_CONTA_FORNECEDOR, -1) DIGITO_CONTA_CORRENTE_HSBC,
               CASE WHEN M.CODIGO_BANCO_MODALIDADE IN (399, 341, 1)
                    THEN NVL(M.RAZAO_SOCIAL_FAVORECIDO, F.RAZAO_SOCIAL)
                    ELSE M.RAZAO_SOCIAL_FAVORECIDO END RAZAO_SOCIAL_FAVORECIDO,
               CASE WHEN M.CODIGO_BANCO_MODALIDADE IN (399, 341, 1)
                    THEN NVL(M.TIPO_PESSOA_FAVORECIDO, F.TIPO_PESSOA)
                    ELSE M.TIPO_PESSOA_FAVORECIDO END TIPO_PESSOA_FAVORECIDO,
               CASE WHEN M.CODIGO_BANCO_MODALIDADE IN (399, 341, 1)
                    THEN NVL(M.CNPJ_CPF_FAVORECIDO, F.CGC)
                    ELSE M.CNPJ_CPF_FAVORECIDO END CNPJ_FAVORECIDO,
               RPAD(SUBSTR(REPLACE(REPLACE(REPLACE(
                        CASE WHEN M.CODIGO_BANCO_MODALIDADE IN (399, 341, 1)
                             THEN NVL(M.CNPJ_CPF_FAVORECIDO, F.CGC)
                             ELSE M.CNPJ_CPF_FAVORECIDO END, '-'), '.'), '/'), 1,
                    LENGTH(REPLACE(REPLACE(REPLACE(
                        CASE WHEN M.CODIGO_BANCO_MODALIDADE IN (399, 341, 1)
                             THEN NVL(M.CNPJ_CPF_FAVORECIDO, F.CGC)
                             ELSE M.CNPJ_CPF_FAVORECIDO END, '-'), '.'), '/')) - 2), 13, '0') ||
               SUBSTR(REPLACE(REPLACE(REPLACE(
                        CASE WHEN M.CODIGO_BANCO_MODALIDADE IN (399, 341, 1)
                             THEN NVL(M.CNPJ_CPF_FAVORECIDO, F.CGC)
                             ELSE M.CNPJ_CPF_FAVORECIDO END, '-'), '.'), '/'), -2) CPF_FAVORECIDO,
               M.HORA_CONSULTA_SALDO,
               M.VALOR VALOR_BRUTO,
               M.CODIGO_COMPENSACAO,
               G.CODIGO CODIGO_PARAMETRO_PAG_INSS,
               M.TIPO_CONTRIBUINTE,
               M.ID_CONTRIBUINTE,
               M.NOME_CONTRIBUINTE,
               M.CODIGO_RECEITA_TRIBUTO,
               M.NUMERO_REFERENCIA_TRIBUTO,
               M.CODIGO_DIVIDA_ATIVA,
               M.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRIBUTO,
               M.NUMERO_PARCELA_NOTIFICACAO,
               M.EXERCICIO,
               M.RENAVAM,
               M.NOVO_RENAVAM,
               M.UNIDADE_FEDERATIVA,
               M.CODIGO_MUNICIPIO,
               M.PLACA,
               M.VALOR_RECEITA_BRUTA_ACUMULADA,
               M.PAGAMENTO_FGTS,
               M.ID_FGTS,
               M.NUMERO_LACRE_CONECT_SOCIAL,
               M.DIGITO_LACRE_CONECT_SOCIAL,
               BF.NOME NOME_BANCO_FORNECEDOR,
               M.CODIGO_FILIAL,
               F.EMAIL EMAIL_FORNECEDOR,
               F.FONE FONE_FORNECEDOR,
               M.LINHA_DIGITAVEL_BOLETO,
               M.CODIGO_BARRA_BOLETO,
               M.VALOR_HONORARIO,
               T.TAXA_BOLETO,
               T.VALOR VALOR_NOMINAL_TITULO,
               M.VALOR_OUTRAS_ENTIDADES,
               T.ORIGEM,
               M.CODIGO_RASTREAMENTO,
               M.CODIGO_MOTIVO_ALEGACAO,
               M.RECONHECIMENTO_DIVIDA,
               M.MOEDA,
               M.RAZAO_SOCIAL_PAGADOR,
               M.TIPO_PESSOA_PAGADOR,
               M.CNPJ_CPF_PAGADOR,
               M.RAZAO_SOCIAL_SACADOR,
               M.TIPO_PESSOA_SACADOR,
               M.CNPJ_CPF_SACADOR,
               M.TIPO_CHAVE,
               M.CHAVE_PIX,
               M.PIX_QRCODE,
               BF.CODIGO_ISPB,
               CASE WHEN M.MODALIDADE_PAGAMENTO IN ('45', '47') THEN 1 ELSE 0 END REMESSA_PIX,
               LPAD(VESKA.SO_NUMERO(
                        CASE WHEN M.CODIGO_BANCO_MODALIDADE IN (399, 341, 1)
                             THEN NVL(M.CNPJ_CPF_FAVORECIDO, F.CGC)
                             ELSE M.CNPJ_CPF_FAVORECIDO END), 14, '0') ||
               BF.CODIGO_ISPB || M.TIPO_CONTA INFORMACAO_PIX,
               M.COMP_TIPO_SERVICO,
               P.DATA_PAGAMENTO DATA_PAGAMENTO_SEM_FORMATO,
               T.OBSERVACAO_PAGFOR,
               M.INDICATIVO_FORMA_PAGAMENTO,
               CASE WHEN NVL(TRUNC(:DATA_PAGAMENTO) - TRUNC(T.DATA_VENCIMENTO_ORIGINAL) -
                             CASE WHEN TO_CHAR(:DATA_PAGAMENTO, 'D') = '2'
                                  THEN CASE TO_CHAR(T.DATA_VENCIMENTO_ORIGINAL, 'D') WHEN '7' THEN 2 WHEN '1' THEN 1 ELSE 0 END
                                  ELSE 0 END, 0) > 0
                    THEN NVL(TRUNC(:DATA_PAGAMENTO) - TRUNC(T.DATA_VENCIMENTO_ORIGINAL) -
                             CASE WHEN TO_CHAR(:DATA_PAGAMENTO, 'D') = '2'
                                  THEN CASE TO_CHAR(T.DATA_VENCIMENTO_ORIGINAL, 'D') WHEN '7' THEN 2 WHEN '1' THEN 1 ELSE 0 END
                                  ELSE 0 END, 0) * T.MORA_DIARIA
                    ELSE 0 END VALOR_MORA,
               (SELECT S.QTD_PAGAMENTOS FROM S) QTD_PAGAMENTOS,
               (SELECT S.VALOR_TOTAL FROM S) VALOR_TOTAL
          FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO I
          JOIN VESKA_FIN.PAGAMENTO_ELETRONICO P ON P.SEQUENCIAL_PAGAMENTO = I.SEQUENCIAL_PAGAMENTO
          JOIN VESKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR
          JOIN VESKA_FIN.TITULO_PAGAR_MODALIDADE M
            ON M.ID_TITULO_PAGAR_MODALIDADE = I.ID_TITULO_PAGAR_MODALIDADE
          JOIN VESKA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR
          JOIN VESKA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA
          LEFT JOIN VESKA_RH.PARAMETRO_PAGAMENTO_INSS G
            ON G.ID_PARAMETRO_PAGAMENTO_INSS = M.ID_PARAMETRO_PAGAMENTO_INSS
          LEFT JOIN VESKA_FIN.BANCO BF ON BF.CODIGO_BANCO = M.CODIGO_BANCO_FORNECEDOR
         WHERE I.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO
           AND (I.RETORNO IS NULL AND I.AGENDADO IS NULL OR I.RETORNO NOT IN ('O', 'F'))
        UNION ALL
        SELECT 'T' TIPO,
               P.CODIGO_EMPRESA,
               R.ID_ITEM_PAGAMENTO_TRANSF,
               CAST(0 AS NUMBER(10)),
               E.RAZAO_SOCIAL,
               E.CGC,
               E.INSCRICAO_ESTADUAL,
               CAST(SUBSTR(R.DOCUMENTO, 1, 35) || '/' || R.COMPLEMENTO AS VARCHAR2(100)),
               CAST(NULL AS VARCHAR2(30)),
               CAST(NULL AS DATE),
               '00000000',
               P.DATA_PAGAMENTO,
               TO_CHAR(P.DATA_PAGAMENTO, 'YYYYMMDD'),
               '00000000',
               CAST(NULL AS DATE),
               P.DATA_PAGAMENTO,
               CAST(NULL AS VARCHAR2(1)),
               CAST(0 AS NUMBER(15,2)),
               CAST(0 AS NUMBER(15,2)),
               CAST(0 AS NUMBER(15,2)),
               CAST(0 AS NUMBER(15,2)),
               CAST(0 AS NUMBER(15,2)),
               CAST(0 AS NUMBER(15,2)),
               CAST('01' AS VARCHAR2(3)),
               CAST(NULL AS VARCHAR2(1)),
               CAST(NULL AS DATE),
               CAST(NULL AS DATE),
               9,
               CAST(9 AS NUMBER(4)),
               CAST(0 AS NUMBER(15,2)),
               0,
               CAST(NULL AS VARCHAR2(5)),
               CAST(NULL AS VARCHAR2(20)),
               CAST(NULL AS VARCHAR2(4)),
               R.MODALIDADE_PAGAMENTO,
               CAST(NULL AS VARCHAR2(100)),
               R.TIPO_DOC,
               CAST(NULL AS VARCHAR2(200)),
               R.FINALIDADE_DOC,
               R.TIPO_CONTA,
               ED.TIPO_PESSOA,
               CD.CODIGO_EMPRESA,
               ED.RAZAO_SOCIAL,
               ED.ENDERECO,
               ED.BAIRRO,
               ED.CIDADE,
               ED.CEP,
               ED.CGC,
               ED.UF,
               NVL(ED.CGC, NULL),
               '1',
               AD.CODIGO_BANCO,
               AD.CODIGO_AGENCIA,
               AD.DIGITO_AGENCIA,
               CD.NUMERO_CONTA,
               NVL(CD.NUMERO_CONTA, NULL),
               CD.DIGITO_CONTA,
               NVL(CD.DIGITO_CONTA, NULL),
               NVL(ED.RAZAO_SOCIAL, NULL),
               NVL(ED.TIPO_PESSOA, NULL),
               NVL(ED.CGC, NULL),
               NVL(ED.CGC, NULL),
               CAST(NULL AS VARCHAR2(5)),
               R.VALOR,
               CAST(CASE WHEN AD.CODIGO_BANCO = AP.CODIGO_BANCO THEN '000' ELSE '018' END AS VARCHAR2(3)),
               CAST(NULL AS NUMBER(6)),
               CAST(NULL AS VARCHAR2(1)),
               CAST(NULL AS VARCHAR2(20)),
               CAST(NULL AS VARCHAR2(60)),
               CAST(NULL AS VARCHAR2(6)),
               CAST(NULL AS VARCHAR2(20)),
               CAST(NULL AS VARCHAR2(20)),
               CAST(NULL AS VARCHAR2(20)),
               CAST(NULL AS VARCHAR2(20)),
               CAST(NULL AS VARCHAR2(8)),
               CAST(NULL AS VARCHAR2(11)),
               CAST(NULL AS VARCHAR2(11)),
               CAST(NULL AS VARCHAR2(2)),
               CAST(NULL AS VARCHAR2(7)),
               CAST(NULL AS VARCHAR2(10)),
               CAST(0 AS NUMBER(15,2)),
               CAST(NULL AS VARCHAR2(1)),
               CAST(NULL AS VARCHAR2(20)),
               CAST(NULL AS VARCHAR2(20)),
               CAST(NULL AS VARCHAR2(2)),
               CAST(NULL AS VARCHAR2(60)),
               CAST(NULL AS VARCHAR2(3)),
               CAST(NULL AS VARCHAR2(100)),
               CAST(NULL AS VARCHAR2(20)),
               CAST(NULL AS VARCHAR2(48)),
               CAST(NULL AS VARCHAR2(44)),
               CAST(0 AS NUMBER(15,2)),
               CAST(0 AS NUMBER(15,2)),
               CAST(0 AS NUMBER(15,2)),
               CAST(0 AS NUMBER(15,2)),
               CAST('X' AS VARCHAR2(1)),
               CAST(NULL AS VARCHAR2(30)),
               CAST(NULL AS VARCHAR2(4)),
               CAST(NULL AS VARCHAR2(2)),
               CAST(NULL AS VARCHAR2(1)),
               CAST(NULL AS VARCHAR2(60)),
               CAST(NULL AS VARCHAR2(1)),
               CAST(NULL AS VARCHAR2(20)),
               CAST(NULL AS VARCHAR2(60)),
               CAST(NULL AS VARCHAR2(1)),
               CAST(NULL AS VARCHAR2(20)),
               CAST(NULL AS VARCHAR2(2)),
               CAST(NULL AS VARCHAR2(100)),
               CAST(NULL AS VARCHAR2(1000)),
               BD.CODIGO_ISPB,
               NVL(P.REMESSA_PIX, NULL),
               NULL,
               CAST(NULL AS VARCHAR2(5)),
               P.DATA_PAGAMENTO,
               CAST(NULL AS VARCHAR2(2000)),
               CAST('1' AS VARCHAR2(2)),
               0,
               (SELECT S.QTD_PAGAMENTOS FROM S),
               (SELECT S.VALOR_TOTAL FROM S)
          FROM VESKA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA R
          JOIN VESKA_FIN.PAGAMENTO_ELETRONICO P ON P.SEQUENCIAL_PAGAMENTO = R.SEQUENCIAL_PAGAMENTO
          JOIN VESKA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA
          JOIN VESKA_FIN.CONTA_CORRENTE CD ON CD.SEQUENCIAL_CONTA_CORRENTE = R.SEQUENCIAL_CONTA_DESTINO
          JOIN VESKA_FIN.AGENCIA AD ON AD.SEQUENCIAL_AGENCIA = CD.SEQUENCIAL_AGENCIA
          JOIN VESKA_FIS.EMPRESA ED ON ED.CODIGO_EMPRESA = CD.CODIGO_EMPRESA
          LEFT JOIN VESKA_FIN.BANCO BD ON BD.CODIGO_BANCO = AD.CODIGO_BANCO
          LEFT JOIN VESKA_FIN.CONTA_CORRENTE CP ON CP.SEQUENCIAL_CONTA_CORRENTE = P.SEQUENCIAL_CONTA_CORRENTE
          LEFT JOIN VESKA_FIN.AGENCIA AP ON AP.SEQUENCIAL_AGENCIA = CP.SEQUENCIAL_AGENCIA
         WHERE R.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO
           AND NVL(R.RETORNO, ' ') NOT IN ('O', 'F')
) V
)sql";

// Only names that end in two digits count, so a name chosen in the file dialog cannot
// break the query for every later batch of that date. A generated name with a number past 99
// ("PG" + DDMM + 100) is read by its whole number, so the sequence goes on after it.
const char* const Q_Remessa = R"sql(
SELECT /*PRG# 3613*/ NVL(MAX(N.NUMERO) + 1, 0) REMESSA
  FROM (SELECT CASE WHEN SUBSTR(NOME_ARQUIVO, 1, 2) = 'PG' AND LENGTH(NOME_ARQUIVO) > 8
                         AND VESKA.SO_NUMERO(SUBSTR(NOME_ARQUIVO, 3)) = SUBSTR(NOME_ARQUIVO, 3)
                    THEN TO_NUMBER(SUBSTR(NOME_ARQUIVO, 7))
                    ELSE TO_NUMBER(SUBSTR(NOME_ARQUIVO, LENGTH(NOME_ARQUIVO) - 1, 2)) END NUMERO
          FROM VESKA_FIN.PAGAMENTO_ELETRONICO
         WHERE TRUNC(DATA_PAGAMENTO) = TRUNC(:DATA)
           AND VESKA.SO_NUMERO(SUBSTR(NOME_ARQUIVO, -2)) = SUBSTR(NOME_ARQUIVO, -2)) N
)sql";

// UNION drops duplicates, so payments (A,1), (A,1), (B,1) and a transfer (A,1) give two groups,
// numbered 1 and 2, each with QTDE_LOTES 2. ROWNUM stands outside the sorted subquery so that the
// numbers follow its order, modality before purpose. Rows without FINALIDADE_DOC form no group.
// AND binds before OR: an item with both RETORNO and AGENDADO empty stays; with only AGENDADO set
// it drops out, as NULL NOT IN (...) is not true; with RETORNO 'R' it stays whatever AGENDADO
// holds. NVL keeps unanswered transfers for the same reason.
const char* const Q_Lote = R"sql(
SELECT /*PRG# 3613*/ ROWNUM NUMERO_LOTE,
       L.FINALIDADE_DOC,
       L.MODALIDADE_PAGAMENTO,
       L.QTDE_LOTES
  FROM (SELECT D.FINALIDADE_DOC,
               D.MODALIDADE_PAGAMENTO,
               COUNT(*) OVER () QTDE_LOTES
          FROM (SELECT M.FINALIDADE_DOC, M.MODALIDADE_PAGAMENTO
                  FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO I
                  JOIN VESKA_FIN.TITULO_PAGAR_MODALIDADE M
                    ON M.ID_TITULO_PAGAR_MODALIDADE = I.ID_TITULO_PAGAR_MODALIDADE
                 WHERE I.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO
                   AND (I.RETORNO IS NULL AND I.AGENDADO IS NULL OR I.RETORNO NOT IN ('O', 'F'))
                   AND M.FINALIDADE_DOC IS NOT NULL
                UNION
                SELECT R.FINALIDADE_DOC, R.MODALIDADE_PAGAMENTO
                  FROM VESKA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA R
                 WHERE R.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO
                   AND NVL(R.RETORNO, ' ') NOT IN ('O', 'F')
                   AND R.FINALIDADE_DOC IS NOT NULL) D
         ORDER BY D.MODALIDADE_PAGAMENTO, D.FINALIDADE_DOC) L
)sql";

}  // namespace host::send_screen_sql
