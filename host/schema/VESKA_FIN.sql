-- Schema VESKA_FIN: finance (payable titles, banks, payments).

-- Due dates of payable titles released below the minimum term, answered by
-- PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR: a title's due date is released for a user when a
-- row holds the same company, supplier, title number, user and due date (day).
CREATE TABLE VESKA_FIN.LIBERACAO_VENCIMENTO_PAGAR (
    CODIGO_EMPRESA    NUMBER(10) NOT NULL,
    CODIGO_FORNECEDOR NUMBER(10) NOT NULL,
    NUMERO_TITULO     VARCHAR2(30) NOT NULL,
    USUARIO_LIBERADO  VARCHAR2(30) NOT NULL,
    DATA_VENCIMENTO   DATE NOT NULL
);

-- Banks: identification, the electronic-payment settings that choose and shape the bank's
-- remittance and return files, the cheque form's print layout, and the slip settings.
CREATE TABLE VESKA_FIN.BANCO (
    CODIGO_BANCO                  NUMBER(4) NOT NULL PRIMARY KEY,
    NOME                          VARCHAR2(60),
    HOME_PAGE                     VARCHAR2(100),
    BANCO_CORRESPONDENTE          NUMBER(1) DEFAULT 0,
    REMESSA_PAGAMENTO_ELETRONICO  VARCHAR2(100),
    RETORNO_PAGAMENTO_ELETRONICO  VARCHAR2(100),
    LEIAUTE_PAGFOR                VARCHAR2(10),
    CODIGO_ISPB                   VARCHAR2(8),
    VERSAO_LEIAUTE_ARQUIVO_PAGFOR VARCHAR2(3),
    DENSIDADE_GRAVACAO_PAGFOR     VARCHAR2(5),
    NUMERO_INICIAL_REMESSA_PAGFOR NUMBER(5) DEFAULT 1,
    QUANTIDADE_CHEQUES            NUMBER(2),
    QUANTIDADE_LINHAS             NUMBER(3),
    LARGURA                       NUMBER(3),
    DIGITO_IMPRESSORA_CHEQUE      VARCHAR2(10),
    LINHA_VALOR                   NUMBER(3),
    COLUNA_VALOR                  NUMBER(3),
    LINHA_EXTENSO1                NUMBER(3),
    COLUNA_EXTENSO1               NUMBER(3),
    LINHA_EXTENSO2                NUMBER(3),
    COLUNA_EXTENSO2               NUMBER(3),
    LINHA_NOMINAL                 NUMBER(3),
    COLUNA_NOMINAL                NUMBER(3),
    LINHA_DATA                    NUMBER(3),
    COLUNA_DATA                   NUMBER(3),
    LINHA_ANO                     NUMBER(3),
    COLUNA_ANO                    NUMBER(3),
    ANO_QUANTIDADE_CASAS          NUMBER(1),
    LINHA_VENCIMENTO              NUMBER(3),
    COLUNA_VENCIMENTO             NUMBER(3),
    DESCRICAO_VENCIMENTO          VARCHAR2(30),
    IMPRESSAO_OITAVOS             NUMBER(1),
    COLUNA_VALOR_CHEQUE2          NUMBER(3),
    COLUNA_EXTENSO1_CHEQUE2       NUMBER(3),
    COLUNA_EXTENSO2_CHEQUE2       NUMBER(3),
    COLUNA_NOMINAL_CHEQUE2        NUMBER(3),
    COLUNA_DATA_CHEQUE2           NUMBER(3),
    COLUNA_ANO_CHEQUE2            NUMBER(3),
    COLUNA_VALOR_CHEQUE3          NUMBER(3),
    COLUNA_EXTENSO1_CHEQUE3       NUMBER(3),
    COLUNA_EXTENSO2_CHEQUE3       NUMBER(3),
    COLUNA_NOMINAL_CHEQUE3        NUMBER(3),
    COLUNA_DATA_CHEQUE3           NUMBER(3),
    COLUNA_ANO_CHEQUE3            NUMBER(3),
    TAXA                          NUMBER(15,2),
    ENDERECO                      VARCHAR2(60),
    CIDADE                        VARCHAR2(40),
    CEP                           VARCHAR2(9),
    SEQUENCIAL_CONTA_GARANTIDA    NUMBER(10),
    INCIDE_FLUXO                  NUMBER(1),
    SEQUENCIAL_CONTA_COBRANCA     NUMBER(10),
    TIPO_NUMERACAO_BOLETO         VARCHAR2(1),
    NUMERO_DOCUMENTO_BOLETO       VARCHAR2(1),
    SEQUENCIAL_CONTA_CORRENTE     NUMBER(10),
    PROCEDURE_IMPRIME_BOLETO      VARCHAR2(100),
    CODIGO_EMPRESA_BANCO          VARCHAR2(20),
    DIGITO_EMPRESA_BANCO          VARCHAR2(2),
    POS_ID_TITULO_CODIGO_BARRA    NUMBER(3),
    TAM_ID_TITULO_CODIGO_BARRA    NUMBER(3),
    OBSERVACAO_BOLETO             VARCHAR2(400),
    NUMERO_BOLETO                 NUMBER(15),
    REMESSA_COBRANCA_ELETRONICA   VARCHAR2(100),
    RETORNO_COBRANCA_ELETRONICA   VARCHAR2(100),
    PREFIXO_REMESSA               VARCHAR2(10),
    EXTENSAO_REMESSA              VARCHAR2(5),
    PREFIXO_RETORNO               VARCHAR2(10),
    EXTENSAO_RETORNO              VARCHAR2(5),
    LOCAL_PAGAMENTO               VARCHAR2(100),
    PREFIXO_BOLETO                VARCHAR2(10),
    VERSAO_LEIAUTE_ARQUIVO        VARCHAR2(3),
    VERSAO_LEIAUTE_LOTE           VARCHAR2(3),
    DENSIDADE_GRAVACAO            VARCHAR2(5)
);

-- A bank's agencies.
CREATE TABLE VESKA_FIN.AGENCIA (
    SEQUENCIAL_AGENCIA NUMBER(10) NOT NULL PRIMARY KEY,
    CODIGO_BANCO       NUMBER(4) NOT NULL,
    CODIGO_AGENCIA     VARCHAR2(10) NOT NULL,
    DIGITO_AGENCIA     VARCHAR2(2),
    NOME               VARCHAR2(60),
    ENDERECO           VARCHAR2(60),
    CIDADE             VARCHAR2(40),
    UF                 VARCHAR2(2)
);
CREATE SEQUENCE VESKA_FIN.SQ_AGENCIA START WITH 1;

-- The companies' bank accounts (paying accounts and transfer targets). DIGITO_CONTA may hold
-- more than one character; some layouts send all but its last with the account number.
CREATE TABLE VESKA_FIN.CONTA_CORRENTE (
    SEQUENCIAL_CONTA_CORRENTE NUMBER(10) NOT NULL PRIMARY KEY,
    SEQUENCIAL_AGENCIA        NUMBER(10) NOT NULL,
    CODIGO_EMPRESA            NUMBER(10) NOT NULL,
    NUMERO_CONTA              VARCHAR2(20) NOT NULL,
    DIGITO_CONTA              VARCHAR2(3),
    NOME                      VARCHAR2(60),
    IDENTIFICACAO_EMPRESA     VARCHAR2(20),
    CODIGO_CONVENIO_PAGFOR    VARCHAR2(20),
    CONTA_COMPLEMENTAR        VARCHAR2(20),
    CNPJ                      VARCHAR2(20),
    SEQ_CONTA_CORRESPONDENTE  NUMBER(10),
    SITUACAO                  VARCHAR2(1) DEFAULT 'A'
);
CREATE SEQUENCE VESKA_FIN.SQ_CONTA_CORRENTE START WITH 1;

-- Bank histories: descriptions of bank movements (the paying account's electronic-payment
-- parameters point to one), each of a movement kind.
CREATE TABLE VESKA_FIN.HISTORICO_BANCARIO (
    CODIGO_HISTORICO_BANCARIO NUMBER(10) NOT NULL PRIMARY KEY,
    DESCRICAO                 VARCHAR2(60),
    CODIGO_ESPECIE_MOVIMENTO  NUMBER(10)
);

-- Movement kinds; TIPO 'C' credit, 'D' debit.
CREATE TABLE VESKA_FIN.ESPECIE_MOVIMENTO (
    CODIGO_ESPECIE_MOVIMENTO NUMBER(10) NOT NULL PRIMARY KEY,
    DESCRICAO                VARCHAR2(60),
    TIPO                     VARCHAR2(1)
);

CREATE TABLE VESKA_FIN.TIPO_BAIXA (
    CODIGO_TIPO_BAIXA NUMBER(10) NOT NULL PRIMARY KEY,
    DESCRICAO         VARCHAR2(60)
);

-- ---------------------------------------------------------------------------------------------
-- Bank registry: a bank's financial products, boleto homologations, the mapping of statement
-- lines to bank histories, and the bar-code types whose field maps cut a slip's digits into
-- columns of the payment modality.

CREATE TABLE VESKA_FIN.PRODUTO_FINANCEIRO (
    ID_PRODUTO_FINANCEIRO NUMBER(10) NOT NULL PRIMARY KEY,
    DESCRICAO             VARCHAR2(100)
);

-- The financial products a bank offers.
CREATE TABLE VESKA_FIN.BANCO_PRODUTO_FINANCEIRO (
    ID_BANCO_PRODUTO_FINANCEIRO NUMBER(10) NOT NULL PRIMARY KEY,
    ID_PRODUTO_FINANCEIRO       NUMBER(10) NOT NULL,
    CODIGO_BANCO                NUMBER(4) NOT NULL
);
CREATE SEQUENCE VESKA_FIN.SQ_BANCO_PRODUTO_FINANCEIRO START WITH 1;

-- Accounts whose boletos the bank has homologated.
CREATE TABLE VESKA_FIN.HOMOLOGACAO_BOLETO (
    ID_HOMOLOGACAO_BOLETO     NUMBER(10) NOT NULL PRIMARY KEY,
    SEQUENCIAL_CONTA_CORRENTE NUMBER(10) NOT NULL
);

-- Which bank history a statement line of the bank stands for, by its description: exact
-- (FORMA_BUSCA_HIST_BANCARIO 0) or as its beginning (1); one history for credit lines, one for
-- debit lines. ATUALIZA_EXTRATO 0 leaves the mapping out of the statement import.
CREATE TABLE VESKA_FIN.HISTORICO_CONCILIACAO_EXTRATO (
    ID_HISTOR_CONCILIACAO_EXTRATO NUMBER(10) NOT NULL PRIMARY KEY,
    CODIGO_BANCO                  NUMBER(4) NOT NULL,
    HISTORICO_CORRESPONDENTE      VARCHAR2(100),
    CODIGO_HISTORICO_BANCARIO     NUMBER(10),
    CODIGO_HISTORICO_BANCARIO_DEB NUMBER(10),
    FORMA_BUSCA_HIST_BANCARIO     NUMBER(1) DEFAULT 0,
    ATUALIZA_EXTRATO              NUMBER(1) DEFAULT 1
);
CREATE SEQUENCE VESKA_FIN.SQ_HISTOR_CONCILIACAO_EXTRATO START WITH 1;

-- Bar-code types of a bank; CODIGO_BARRA_PADRAO 1 marks the bank's default (at most one).
CREATE TABLE VESKA_FIN.TIPO_CODBAR (
    ID_TIPO_CODBAR      NUMBER(10) NOT NULL PRIMARY KEY,
    CODIGO_BANCO        NUMBER(4) NOT NULL,
    DESCRICAO           VARCHAR2(60),
    CODIGO_BARRA_PADRAO NUMBER(1) DEFAULT 0
);
CREATE SEQUENCE VESKA_FIN.SQ_TIPO_CODBAR START WITH 1;

-- The field map of a bar-code type: the slice POSICAO (1-based), TAMANHO of the bar code
-- (TIPO 0) or of the typeable line (TIPO 1) that goes into the column NOME_CAMPO of
-- VESKA_FIN.TITULO_PAGAR_MODALIDADE, applied in ORDEM order.
CREATE TABLE VESKA_FIN.CONFIG_BOLETO (
    SEQUENCIAL_CONFIG_BOLETO NUMBER(10) NOT NULL PRIMARY KEY,
    ID_TIPO_CODBAR           NUMBER(10) NOT NULL,
    CODIGO_BANCO             NUMBER(4),
    TIPO                     NUMBER(1) DEFAULT 0,
    ORDEM                    NUMBER(3),
    NOME_CAMPO               VARCHAR2(30),
    DESCRICAO                VARCHAR2(60),
    POSICAO                  NUMBER(3),
    TAMANHO                  NUMBER(3)
);
CREATE SEQUENCE VESKA_FIN.SQ_CONFIG_BOLETO START WITH 1;

-- The field maps with the name of each row's kind.
CREATE OR REPLACE VIEW VESKA_FIN.V_CONFIG_BOLETO AS
SELECT C.SEQUENCIAL_CONFIG_BOLETO,
       C.ID_TIPO_CODBAR,
       C.CODIGO_BANCO,
       C.TIPO,
       C.ORDEM,
       C.NOME_CAMPO,
       C.DESCRICAO,
       C.POSICAO,
       C.TAMANHO,
       CASE C.TIPO WHEN 0 THEN 'Código Barra' WHEN 1 THEN 'Linha Digitável' END AS DESCRICAO_TIPO
  FROM VESKA_FIN.CONFIG_BOLETO C;
-- ---------------------------------------------------------------------------------------------

-- Electronic-payment parameters of a paying account. SEQUENCIAL_PAGA_ELETRONICO is the
-- account's remittance sequence, advanced by one for each recorded file.
CREATE TABLE VESKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO (
    SEQUENCIAL_CONTA_CORRENTE  NUMBER(10) NOT NULL PRIMARY KEY,
    CODIGO_BANCO               NUMBER(4) NOT NULL,
    DIRETORIO_ARQUIVO_REMESSA  VARCHAR2(255),
    DIRETORIO_ARQUIVO_RETORNO  VARCHAR2(255),
    NUMERO_PAGAMENTO           VARCHAR2(20),
    SEQUENCIAL_PAGA_ELETRONICO NUMBER(10) DEFAULT 0,
    QUANTIDADE_APROVACAO       NUMBER(2),
    CODIGO_TIPO_BAIXA          NUMBER(10),
    CODIGO_ESPECIE_MOVIMENTO   NUMBER(10),
    CODIGO_HISTORICO_BANCARIO  NUMBER(10)
);

-- Payable titles.
CREATE TABLE VESKA_FIN.TITULO_PAGAR (
    SEQUENCIAL_TITULO_PAGAR       NUMBER(10) NOT NULL PRIMARY KEY,
    CODIGO_EMPRESA                NUMBER(10) NOT NULL,
    CODIGO_FORNECEDOR             NUMBER(10),
    CODIGO_CLIENTE                NUMBER(10),
    NUMERO_TITULO                 VARCHAR2(30) NOT NULL,
    NUMERO_TITULO_BANCO           VARCHAR2(30) DEFAULT '.',
    DATA_EMISSAO                  DATE,
    DATA_VENCIMENTO_ORIGINAL      DATE,
    DATA_VENCIMENTO               DATE,
    DATA_DESCONTO                 DATE,
    DATA_BAIXA                    DATE,
    VALOR                         NUMBER(15,2),
    VALOR_PAGO                    NUMBER(15,2),
    VALOR_DOCUMENTO               NUMBER(15,2) DEFAULT 0,
    MULTA                         NUMBER(15,2) DEFAULT 0,
    MORA_DIARIA                   NUMBER(15,2) DEFAULT 0,
    ABATIMENTO                    NUMBER(15,2) DEFAULT 0,
    DESPESAS                      NUMBER(15,2) DEFAULT 0,
    DESCONTO                      NUMBER(15,2),
    TIPO_DESCONTO                 VARCHAR2(1),
    DESCONTO_DIARIO               NUMBER(15,2) DEFAULT 0,
    JUROS_MULTA                   NUMBER(15,2) DEFAULT 0,
    JUROS_MORA                    NUMBER(15,2) DEFAULT 0,
    VALOR_JUROS                   NUMBER(15,2) DEFAULT 0,
    SITUACAO                      VARCHAR2(1) DEFAULT 'A',
    SITUACAO_APROVACAO            VARCHAR2(1) DEFAULT 'N',
    SEQUENCIAL_ESPECIE_TITULO     NUMBER(10),
    ORIGEM                        VARCHAR2(1),
    CODIGO_INDICE                 NUMBER(4),
    CODIGO_EMPENHO                NUMBER(10),
    CODIGO_OBJETO_CUSTO           NUMBER(10),
    CODIGO_BANCO                  NUMBER(4),
    ID_CONTRATO                   NUMBER(10),
    OBSERVACAO                    VARCHAR2(2000),
    OBSERVACAO_PAGFOR             VARCHAR2(2000),
    USUARIO_CRIACAO               VARCHAR2(30),
    CODIGO_USUARIO                VARCHAR2(30),
    CODIGO_EMPRESA_LOCAL          NUMBER(10),
    SEQUENCIAL_NOTA_ENTRADA       NUMBER(10),
    ID_ADIANTAMENTO_FORNECEDOR    NUMBER(10),
    SEQUENCIAL_ROMANEIO           NUMBER(10),
    MODALIDADE_PAGAMENTO          VARCHAR2(3),
    CAMPO_LIVRE                   VARCHAR2(40),
    CODIGO_AGENCIA_FORNECEDOR     VARCHAR2(10),
    DIGITO_AGENCIA_FORNECEDOR     VARCHAR2(2),
    CODIGO_BANCO_FORNECEDOR       NUMBER(4),
    CONTA_CORRENTE_FORNECEDOR     VARCHAR2(20),
    DIGITO_CONTA_FORNECEDOR       VARCHAR2(3),
    TIPO_DOCUMENTO                VARCHAR2(3),
    FINALIDADE_DOC                VARCHAR2(5),
    TIPO_CONTA                    VARCHAR2(2),
    INSTRUCAO                     VARCHAR2(200),
    CARTEIRA                      VARCHAR2(5),
    FATOR_VENCIMENTO              VARCHAR2(4),
    DIGITO_CODIGO_BARRA           VARCHAR2(1),
    NOSSO_NUMERO                  VARCHAR2(20),
    RAZAO_SOCIAL_FAVORECIDO       VARCHAR2(60),
    TIPO_PESSOA_FAVORECIDO        VARCHAR2(1),
    CNPJ_CPF_FAVORECIDO           VARCHAR2(20),
    VALOR_CARTEIRA                NUMBER(15,2),
    DOCUMENTO                     VARCHAR2(30),
    TAXA_BOLETO                   NUMBER(15,2) DEFAULT 0,
    VALOR_FECHAMENTO_CAMBIO       NUMBER(15,6),
    DATA_FECHAMENTO_CAMBIO        DATE,
    COMPRA_GADO_APROVADA          NUMBER(1),
    ID_BOLETIM_OCORRENCIA_DEV     NUMBER(10),
    ID_BOLETIM_OCORRENCIA_GNRE    NUMBER(10),
    SEQUENCIAL_TRIBUTACAO_ENTRADA NUMBER(10),
    CODIGO_FAVORECIDO             NUMBER(10),
    ID_CTE_VIAGEM                 NUMBER(10),
    ID_CONTA_CORRENTE_ENTIDADE    NUMBER(10),
    ID_CONTRATO_CAMBIO            NUMBER(10),
    ID_ORDEM_VENDA                NUMBER(10),
    -- Written by the host's other processes (settlement, approval, integration); read here.
    JUSTIFICATIVA                 VARCHAR2(400),
    USUARIO_BAIXA                 VARCHAR2(30),
    CODIGO_TIPO_BAIXA             NUMBER(10),
    NUMERO_RECNO_DATAFLEX         NUMBER(10),  -- set by the integration only; null otherwise
    FINALIDADE_CHEQUE             VARCHAR2(100),
    FINALIDADE_TITULO             VARCHAR2(100),
    CODIGO_REPRESENTANTE          NUMBER(10),
    PEDIDO_CHEQUE                 NUMBER(1) DEFAULT 0,
    ANO_NOSSO_NUMERO              NUMBER(4),
    STATUS_PAGFOR                 VARCHAR2(1),
    DATA_BAIXA_PAGFOR             DATE,
    USUARIO_APROVACAO_PAGTO       VARCHAR2(30),
    DATA_APROVACAO_PAGTO          DATE,
    USUARIO_REDIRECIONAMENTO      VARCHAR2(30),
    DATA_INTEGRACAO               DATE,
    DATA_ENVIO                    DATE,
    DATA_CRIACAO                  DATE,
    EXCLUIR_FLUXO_CAIXA           NUMBER(1) DEFAULT 0,
    DATA_REDIRECIONAMENTO         DATE,
    ID_INTEGRACAO_CONTABIL        NUMBER(10),
    TITULO_ICMS_FRETE             NUMBER(1) DEFAULT 0,
    PAGAMENTO_ANTECIPADO_LIBERADO NUMBER(1) DEFAULT 0
);
CREATE SEQUENCE VESKA_FIN.SQ_TITULO_PAGAR START WITH 1;

-- How a payable title is paid: one row per payment modality, each naming the paying bank,
-- that bank's payment kind and whatever that kind needs.
CREATE TABLE VESKA_FIN.TITULO_PAGAR_MODALIDADE (
    ID_TITULO_PAGAR_MODALIDADE    NUMBER(10) NOT NULL PRIMARY KEY,
    SEQUENCIAL_TITULO_PAGAR       NUMBER(10) NOT NULL,
    VALOR                         NUMBER(15,2),
    CODIGO_BANCO_MODALIDADE       NUMBER(4),
    MODALIDADE_PAGAMENTO          VARCHAR2(3),
    DESCRICAO_MODALIDADE          VARCHAR2(100),
    FINALIDADE_DOC                VARCHAR2(5),
    FINALIDADE_TED                VARCHAR2(5),
    COMP_TIPO_SERVICO             VARCHAR2(5),
    INDICATIVO_FORMA_PAGAMENTO    VARCHAR2(2),
    CODIGO_COMPENSACAO            VARCHAR2(3),
    CAMPO_LIVRE                   VARCHAR2(40),
    TIPO_DOCUMENTO                VARCHAR2(3),
    TIPO_CONTA                    VARCHAR2(2),
    INSTRUCAO                     VARCHAR2(200),
    HORA_CONSULTA_SALDO           VARCHAR2(5),
    RAZAO_SOCIAL_FAVORECIDO       VARCHAR2(60),
    TIPO_PESSOA_FAVORECIDO        VARCHAR2(1),
    CNPJ_CPF_FAVORECIDO           VARCHAR2(20),
    CODIGO_BANCO_FORNECEDOR       NUMBER(4),
    CODIGO_AGENCIA_FORNECEDOR     VARCHAR2(10),
    DIGITO_AGENCIA_FORNECEDOR     VARCHAR2(2),
    CONTA_CORRENTE_FORNECEDOR     VARCHAR2(20),
    DIGITO_CONTA_FORNECEDOR       VARCHAR2(3),
    CODIGO_FILIAL                 VARCHAR2(3),
    TIPO_CHAVE                    VARCHAR2(2),
    CHAVE_PIX                     VARCHAR2(100),
    PIX_QRCODE                    VARCHAR2(1000),
    CODIGO_BARRA_BOLETO           VARCHAR2(44),
    LINHA_DIGITAVEL_BOLETO        VARCHAR2(48),
    LINHA_DIGITAVEL_BLOCO1        VARCHAR2(12),
    LINHA_DIGITAVEL_BLOCO2        VARCHAR2(12),
    LINHA_DIGITAVEL_BLOCO3        VARCHAR2(12),
    LINHA_DIGITAVEL_BLOCO4        VARCHAR2(12),
    ID_TIPO_CODBAR                NUMBER(10),
    CODIGO_BANCO                  NUMBER(4),
    MOEDA                         VARCHAR2(1),
    DIGITO_CODIGO_BARRA           VARCHAR2(1),
    FATOR_VENCIMENTO              VARCHAR2(4),
    VALOR_DOCUMENTO               NUMBER(15,2),
    CARTEIRA                      VARCHAR2(5),
    NOSSO_NUMERO                  VARCHAR2(20),
    CODIGO_EMPRESA_LOCAL          VARCHAR2(20),
    CODIGO_INDICE                 NUMBER(4),
    DATA_VENCIMENTO_BOLETO        DATE,
    DATA_PAGAMENTO_BOLETO         DATE,
    RAZAO_SOCIAL_PAGADOR          VARCHAR2(60),
    TIPO_PESSOA_PAGADOR           VARCHAR2(1),
    CNPJ_CPF_PAGADOR              VARCHAR2(20),
    RAZAO_SOCIAL_SACADOR          VARCHAR2(60),
    TIPO_PESSOA_SACADOR           VARCHAR2(1),
    CNPJ_CPF_SACADOR              VARCHAR2(20),
    CODIGO_RASTREAMENTO           VARCHAR2(30),
    RECONHECIMENTO_DIVIDA         VARCHAR2(2),
    CODIGO_MOTIVO_ALEGACAO        VARCHAR2(4),
    ID_PARAMETRO_PAGAMENTO_INSS   NUMBER(10),
    TIPO_CONTRIBUINTE             VARCHAR2(1),
    ID_CONTRIBUINTE               VARCHAR2(20),
    NOME_CONTRIBUINTE             VARCHAR2(60),
    CODIGO_RECEITA_TRIBUTO        VARCHAR2(6),
    NUMERO_REFERENCIA_TRIBUTO     VARCHAR2(20),
    CODIGO_DIVIDA_ATIVA           VARCHAR2(20),
    INSCRICAO_ESTADUAL            VARCHAR2(20),
    NUMERO_PARCELA_NOTIFICACAO    VARCHAR2(20),
    EXERCICIO                     VARCHAR2(8),
    RENAVAM                       VARCHAR2(11),
    NOVO_RENAVAM                  VARCHAR2(11),
    UNIDADE_FEDERATIVA            VARCHAR2(2),
    CODIGO_MUNICIPIO              VARCHAR2(7),
    PLACA                         VARCHAR2(10),
    VALOR_RECEITA_BRUTA_ACUMULADA NUMBER(15,2),
    PAGAMENTO_FGTS                VARCHAR2(1),
    ID_FGTS                       VARCHAR2(20),
    NUMERO_LACRE_CONECT_SOCIAL    VARCHAR2(20),
    DIGITO_LACRE_CONECT_SOCIAL    VARCHAR2(2),
    VALOR_HONORARIO               NUMBER(15,2),
    VALOR_OUTRAS_ENTIDADES        NUMBER(15,2)
);
CREATE SEQUENCE VESKA_FIN.SQ_TITULO_PAGAR_MODALIDADE START WITH 1;

-- Electronic payment batches: one per remittance file. TIPO 'E' marks an electronic batch;
-- SITUACAO 'E' a batch whose file was generated and recorded; NOME_ARQUIVO the file's name
-- without folder and extension, whose last two characters are the day's file number.
CREATE TABLE VESKA_FIN.PAGAMENTO_ELETRONICO (
    SEQUENCIAL_PAGAMENTO      NUMBER(10) NOT NULL PRIMARY KEY,
    CODIGO_EMPRESA            NUMBER(10) NOT NULL,
    SEQUENCIAL_CONTA_CORRENTE NUMBER(10) NOT NULL,
    DATA_PAGAMENTO            DATE NOT NULL,
    NUMERO_PAGAMENTO          VARCHAR2(20),
    TIPO                      VARCHAR2(1) DEFAULT 'E' NOT NULL,
    SITUACAO                  VARCHAR2(1) DEFAULT 'A' NOT NULL,
    REMESSA_PIX               NUMBER(1) DEFAULT 0,
    NOME_ARQUIVO              VARCHAR2(100),
    DATA_CRIACAO              DATE,
    USUARIO_CRIACAO           VARCHAR2(30)
);
CREATE SEQUENCE VESKA_FIN.SQ_PAGAMENTO_ELETRONICO START WITH 1;

-- The numbers of a batch's items, title items and transfers alike: one sequence, so that the
-- bare number some layouts send and their returns bring back names exactly one item.
CREATE SEQUENCE VESKA_FIN.SQ_ITEM_PAGAMENTO_ELETRONICO START WITH 1;

-- A batch's title items: one per payment modality sent. RETORNO is the bank's answer once a
-- return was processed ('O' accepted; the host sets the other values).
CREATE TABLE VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO (
    SEQUENCIAL_ITEM_PAGAMENTO  NUMBER(10) NOT NULL PRIMARY KEY,
    SEQUENCIAL_PAGAMENTO       NUMBER(10) NOT NULL,
    SEQUENCIAL_TITULO_PAGAR    NUMBER(10) NOT NULL,
    ID_TITULO_PAGAR_MODALIDADE NUMBER(10) NOT NULL,
    RETORNO                    VARCHAR2(1)
);
-- The send screen and the return readers read a batch's items.
CREATE INDEX VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO_LOTE ON VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO);
-- AGENDADO 'S': the bank answered that it scheduled the payment; RETORNO stays empty until its
-- answer on the payment date, and a batch sent again leaves the item out.
ALTER TABLE VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO ADD AGENDADO VARCHAR2(1);

-- A batch's transfers between the company's own accounts; the key is sent as the item number.
CREATE TABLE VESKA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA (
    ID_ITEM_PAGAMENTO_TRANSF NUMBER(10) NOT NULL PRIMARY KEY,
    SEQUENCIAL_PAGAMENTO     NUMBER(10) NOT NULL,
    SEQUENCIAL_CONTA_DESTINO NUMBER(10) NOT NULL,
    DOCUMENTO                VARCHAR2(60),
    COMPLEMENTO              VARCHAR2(60),
    VALOR                    NUMBER(15,2),
    MODALIDADE_PAGAMENTO     VARCHAR2(3),
    FINALIDADE_DOC           VARCHAR2(5),
    TIPO_DOC                 VARCHAR2(3),
    TIPO_CONTA               VARCHAR2(2),
    RETORNO                  VARCHAR2(1)
);
CREATE INDEX VESKA_FIN.ITEM_PAGAMENTO_TRANSF_LOTE ON VESKA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA (SEQUENCIAL_PAGAMENTO);

-- The rejection log of a remittance generation: emptied when a generation starts.
CREATE TABLE VESKA_FIN.LOG_REMESSA_PAGFOR (
    SEQUENCIAL_TITULO_PAGAR NUMBER(10),
    CODIGO_FORNECEDOR       NUMBER(10),
    OBSERVACAO              VARCHAR2(2000)
);

-- The batches as the send-to-bank screen lists them: the batch, its company, its paying
-- account and the account's bank.
CREATE OR REPLACE VIEW VESKA_FIN.V_PAGAMENTO_ELETRONICO AS
SELECT P.SEQUENCIAL_PAGAMENTO,
       P.CODIGO_EMPRESA,
       P.DATA_PAGAMENTO,
       P.NUMERO_PAGAMENTO,
       P.TIPO,
       P.SITUACAO,
       P.REMESSA_PIX,
       P.NOME_ARQUIVO,
       P.SEQUENCIAL_CONTA_CORRENTE,
       E.RAZAO_SOCIAL AS RAZAO_SOCIAL_EMPRESA,
       C.NUMERO_CONTA,
       C.NOME AS NOME_CONTA,
       A.CODIGO_AGENCIA,
       B.CODIGO_BANCO,
       B.NOME AS NOME_BANCO,
       B.LEIAUTE_PAGFOR,
       B.REMESSA_PAGAMENTO_ELETRONICO
  FROM VESKA_FIN.PAGAMENTO_ELETRONICO P
  JOIN VESKA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA
  JOIN VESKA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = P.SEQUENCIAL_CONTA_CORRENTE
  JOIN VESKA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA
  JOIN VESKA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO;

-- ---------------------------------------------------------------------------------------------
-- The payable titles' list, record rules and detail: species, parameters, currencies,
-- customers, contracts, payee accounts, approval history, payments, occurrences and costs.
--
-- Stand-ins of the stored functions these read (registered by the host, host/StoredPackages):
--   VESKA.PERMISSAO_EMPRESA(code)         1 when VESKA.EMPRESAS_PERMITIDAS lists the company
--   VESKA.FORMATA_CNPJ(t) / FORMATA_CPF(t) the digits of t in the mask 99.999.999/9999-99 or
--                                         999.999.999-99 (t unchanged when it has another length)
--   VESKA_FIN.VALOR_INDICE(index, day)    the latest quotation of VESKA_FIN.INDICE_COTACAO on or
--                                         before the day; 1 when the index has none
--   VESKA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(key, day, index)
--                                         the payments (VESKA_FIN.PAGAMENTO_TITULO) up to the day,
--                                         reversals subtracted, in the currency index (each
--                                         payment in another currency converted by its VALOR_COTACAO,
--                                         else by the quotation of its day)
--   VESKA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(key, day)
--                                         VALOR less ABATIMENTO less what was settled up to the day,
--                                         in the title's currency
--   VESKA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(key, day)
--                                         the title detail's net value on the day over the open
--                                         value: MULTA and MORA_DIARIA per day once late (a weekend
--                                         due date paid on the Monday is not late), VALOR_JUROS,
--                                         less the dated or the daily discount, plus TAXA_BOLETO;
--                                         0 for a settled title
--   VESKA_FIN.VALOR_LIQUIDO_PAGAR(key)    a settled title's net payments (reversed ones subtracted),
--                                         an open title's VALOR_ATUALIZADO of today
--   VESKA_FIN.DESCRICAO_TITULO(key)       the name of the stored title's supplier; null when the
--                                         key is not stored yet
--   VESKA_FIN.F_TITULOS_PAGOS_CHEQUE(movement)
--                                         the titles the movement's payments settle, each species
--                                         + " " + number, joined by ", " in number order
--   VESKA_MAT.SITUACAO_FORNECEDOR(code)   'B' for a blocked supplier, else its SITUACAO
--   VESKA.FORMATA_RG_INSCRICAO(t)         the digits of t grouped in threes by dots; t unchanged
--                                         when it has letters (ISENTO)
--   VESKA_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO(code, day), CONCATENA_DATA_EMISSAO,
--   CONCATENA_DATA_VENCIMENTO, CONCATENA_OBS_TITULO_RECIBO
--                                         the number, issue date, due date ('DD/MM/YYYY') or
--                                         observation of the titles of key list 0 (VESKA.CLAUSULA_IN,
--                                         CHAVE 0) whose customer, or supplier when it has none, is
--                                         code, in key order, joined by ", " (empty ones left out);
--                                         with a day, only the titles paid (PAGAMENTO_TITULO) that
--                                         day; null when none
--   VESKA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(invoice, key, due date)  (procedure)
--                                         replaces the title's cost rows by the invoice's
--                                         (VESKA_MAT.CUSTO_NOTA_ENTRADA), each scaled by the title's
--                                         VALOR over the invoice's total and rounded to cents, the
--                                         last row taking what rounding left; the due date is not read
--   VESKA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(key) / VALOR_PAGO(key)
--                                         the open value and what was settled, every payment counted,
--                                         in the title's currency
--   VESKA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(type)
--                                         0 when VESKA_FIN.OCORRENCIA_PAGAR_BLOQUEIO names the type
--                                         for the connected user, else 1
-- ---------------------------------------------------------------------------------------------

-- Title species (DUP, TIT, ...) and the users allowed each (USUARIO upper case).
CREATE TABLE VESKA_FIN.ESPECIE_TITULO (
    SEQUENCIAL_ESPECIE_TITULO NUMBER(10) NOT NULL PRIMARY KEY,
    CODIGO_ESPECIE            VARCHAR2(5) NOT NULL,
    DESCRICAO                 VARCHAR2(60),
    OBRIGATORIO_RATEIO_CUSTO_PAGAR NUMBER(1) DEFAULT 0  -- 1: the cost rows must add up to the value
);
CREATE TABLE VESKA_FIN.ESPECIE_TITULO_USUARIO (
    ID_ESPECIE_TITULO NUMBER(10) NOT NULL,
    USUARIO           VARCHAR2(30) NOT NULL
);

-- Financial parameters of a company.
CREATE TABLE VESKA_FIN.PARAMETROS (
    CODIGO_EMPRESA                 NUMBER(10) NOT NULL PRIMARY KEY,
    ID_PARAMETRO                   NUMBER(10),
    CODIGO_EMPRESA_LOCAL_TIT_PAGAR NUMBER(10),  -- default collection site of new titles
    DIAS_VENCIMENTO_FUTURO_PAGAR   NUMBER(5),   -- farthest due date after the issue date
    DIAS_MINIMO_VENCIMENTO         NUMBER(5),   -- shortest term of a title
    ALTERA_TITULO_PAGAR            NUMBER(1) DEFAULT 0,  -- not 0: approved titles may be changed
    QTDE_APROVACAO_FINANCEIRA      NUMBER(2),  -- approvals a title needs (null: 1)
    OCORRENCIA_ADIANTAMENTO        NUMBER(10), -- the occurrence type that compensates an advance
    IMPRIMIR_VALOR_EXTENSO         NUMBER(1) DEFAULT 0  -- not 0: a cheque repeats its amount before the words
);

-- A commitment's own shortest term, by the company's parameters.
CREATE TABLE VESKA_FIN.PARAMETROS_EMPENHO (
    ID_PARAMETRO           NUMBER(10) NOT NULL,
    CODIGO_EMPENHO         NUMBER(10) NOT NULL,
    DIAS_MINIMO_VENCIMENTO NUMBER(5)
);

-- The collection site a user works for in a company (incoming-invoice titles).
CREATE TABLE VESKA_FIN.PARAMETRO_LOCAL_COBRANCA (
    CODIGO_EMPRESA       NUMBER(10) NOT NULL,
    USUARIO              VARCHAR2(30) NOT NULL,
    CODIGO_EMPRESA_LOCAL NUMBER(10) NOT NULL
);

-- Currencies and other indexes, and their quotations by day (VESKA_FIN.VALOR_INDICE).
CREATE TABLE VESKA_FIN.INDICE (
    CODIGO_INDICE NUMBER(4) NOT NULL PRIMARY KEY,
    DESCRICAO     VARCHAR2(60),
    MASCARA       VARCHAR2(30),
    CIFRA         VARCHAR2(5)
);
CREATE TABLE VESKA_FIN.INDICE_COTACAO (
    CODIGO_INDICE NUMBER(4) NOT NULL,
    DATA          DATE NOT NULL,
    VALOR         NUMBER(15,6) NOT NULL
);

-- Customers (a payable title may be payable to a customer: CODIGO_CLIENTE).
CREATE TABLE VESKA_FIN.CLIENTE (
    CODIGO_CLIENTE NUMBER(10) NOT NULL PRIMARY KEY,
    RAZAO_SOCIAL   VARCHAR2(60),
    CGC            VARCHAR2(20),
    TIPO_PESSOA    VARCHAR2(1),
    -- The billing address, as boletos and duplicatas print it.
    ENDERECO           VARCHAR2(60),
    BAIRRO             VARCHAR2(40),
    CEP                VARCHAR2(9),
    CIDADE             VARCHAR2(40),
    UF                 VARCHAR2(2),
    INSCRICAO_ESTADUAL VARCHAR2(20),
    NUMERO             VARCHAR2(10),
    ENDERECO_COBRANCA  VARCHAR2(60),
    NUMERO_COBRANCA    VARCHAR2(10),
    BAIRRO_COBRANCA    VARCHAR2(40),
    CEP_COBRANCA       VARCHAR2(9),
    CIDADE_COBRANCA    VARCHAR2(40),
    UF_COBRANCA        VARCHAR2(2),
    CODIGO_CONTA_CONTABIL NUMBER(10)  -- the client's accounting account
);

-- Supplier contracts and their types (TIPO 'FO', 'DP', 'CG' fit payable titles).
CREATE TABLE VESKA_FIN.TIPO_CONTRATO (
    ID_TIPO_CONTRATO       NUMBER(10) NOT NULL PRIMARY KEY,
    TIPO                   VARCHAR2(2),
    DESCRICAO              VARCHAR2(60),
    CODIGO_FORNECEDOR_TIT  NUMBER(10)
);
CREATE TABLE VESKA_FIN.CONTRATO (
    ID_CONTRATO       NUMBER(10) NOT NULL PRIMARY KEY,
    ID_TIPO_CONTRATO  NUMBER(10) NOT NULL,
    CODIGO_EMPRESA    NUMBER(10),
    CODIGO_FORNECEDOR NUMBER(10),
    DATA_EMISSAO      DATE,
    DATA_VENCIMENTO   DATE,
    VALOR             NUMBER(15,2)
);

-- Exchange contracts of foreign-currency titles.
CREATE TABLE VESKA_FIN.CONTRATO_CAMBIO (
    ID_CONTRATO_CAMBIO      NUMBER(10) NOT NULL PRIMARY KEY,
    SEQUENCIAL_TITULO_PAGAR NUMBER(10),
    VALOR_CAMBIO            NUMBER(15,6),
    DATA_CONTRATO           DATE
);

-- Bank accounts of an entity's payees: ID_ENTIDADE pays ID_ENTIDADE_FAVORECIDO there.
CREATE TABLE VESKA_FIN.CONTA_CORRENTE_ENTIDADE (
    ID_CONTA_CORRENTE_ENTIDADE NUMBER(10) NOT NULL PRIMARY KEY,
    ID_ENTIDADE                NUMBER(10) NOT NULL,
    ID_ENTIDADE_FAVORECIDO     NUMBER(10) NOT NULL,
    CODIGO_BANCO               NUMBER(4),
    AGENCIA                    VARCHAR2(10),
    DIGITO_AGENCIA             VARCHAR2(2),
    CONTA                      VARCHAR2(20),
    DIGITO_CONTA               VARCHAR2(3),
    TIPO_PESSOA_FAVORECIDO     VARCHAR2(1),
    -- 1: the account in use; a payment modality takes its bank from the first active one.
    ATIVA                      NUMBER(1) DEFAULT 1
);

-- Approval history of a title: TIPO 'V' seen, 'A' approved, 'R' rejected (written by the host).
CREATE TABLE VESKA_FIN.TITULO_PAGAR_APROVACAO (
    ID_TITULO_PAGAR_APROVACAO NUMBER(10),
    SEQUENCIAL_TITULO_PAGAR NUMBER(10) NOT NULL,
    TIPO                    VARCHAR2(1) NOT NULL,
    USUARIO                 VARCHAR2(30),
    DATA                    DATE
);

-- Bank movements of the companies' accounts (written by the host's finance module);
-- SITUACAO 'C' or a DATA_CONCILIACAO marks a reconciled movement.
CREATE TABLE VESKA_FIN.MOVIMENTO_BANCARIO (
    SEQUENCIAL_MOVIMENTO_BANCARIO NUMBER(10) NOT NULL PRIMARY KEY,
    SEQUENCIAL_CONTA_CORRENTE     NUMBER(10),
    CODIGO_ESPECIE_MOVIMENTO      VARCHAR2(5),
    DOCUMENTO                     VARCHAR2(30),
    SITUACAO                      VARCHAR2(1),
    DATA                          DATE,
    USUARIO_CRIACAO               VARCHAR2(30),
    DATA_CRIACAO                  DATE,
    DATA_CONCILIACAO              DATE,
    -- A cheque's payee, amount, company and commitment; DOCUMENTO is '-' until it is printed.
    NOMINAL                       VARCHAR2(40),
    VALOR                         NUMBER(15,2),
    IMPRIME_RECIBO                NUMBER(1),
    CODIGO_EMPRESA                NUMBER(10),
    CODIGO_EMPENHO                NUMBER(10)
);

-- Payments of a title (written by the host's settlement); ESTORNO not 0 marks a reversal.
CREATE TABLE VESKA_FIN.PAGAMENTO_TITULO (
    SEQUENCIAL_PAGAMENTO_TITULO   NUMBER(10) NOT NULL PRIMARY KEY,
    SEQUENCIAL_TITULO_PAGAR       NUMBER(10) NOT NULL,
    DATA_PAGAMENTO                DATE,
    VALOR_BRUTO                   NUMBER(15,2),
    ESTORNO                       NUMBER(1) DEFAULT 0,
    ID_TITULO_PAGAR_MODALIDADE    NUMBER(10),
    SEQUENCIAL_MOVIMENTO_BANCARIO NUMBER(10),
    MOEDA_PAGAMENTO               NUMBER(4),  -- the currency index paid in
    -- The parts of the amount paid, as a cheque's receipt and copy show them.
    ACRESCIMO1                    NUMBER(15,2) DEFAULT 0,
    ACRESCIMO2                    NUMBER(15,2) DEFAULT 0,
    DESCONTO1                     NUMBER(15,2) DEFAULT 0,
    DESCONTO2                     NUMBER(15,2) DEFAULT 0,
    VALOR_LIQUIDO                 NUMBER(15,2),
    -- The accounting accounts (VESKA_FIS.CONTA_CONTABIL) of the surcharges and discounts.
    CONTA_ACRESCIMO1              NUMBER(10),
    CONTA_ACRESCIMO2              NUMBER(10),
    CONTA_DESCONTO1               NUMBER(10),
    CONTA_DESCONTO2               NUMBER(10)
);

-- The items that the PagFor cancellation took out of a generated remittance, one row each
-- (written by that plug-in; USUARIO_CANCELAMENTO and DATA_CANCELAMENTO by the columns' defaults:
-- the session's user and the server's clock at the insert).
CREATE TABLE VESKA_FIN.HISTORICO_CANCELAMENTO_PAGFOR (
    ID_HISTORICO_CANC_PAGFOR   NUMBER(10) NOT NULL PRIMARY KEY,
    SEQUENCIAL_TITULO_PAGAR    NUMBER(10) NOT NULL,
    SEQUENCIAL_PAGAMENTO       NUMBER(10),
    DATA_PAGAMENTO             DATE,
    DATA_EMISSAO_TITULO        DATE,
    VALOR_TITULO               NUMBER(15,2),
    SITUACAO_APROVACAO         VARCHAR2(1),
    DATA_BAIXA                 DATE,
    ID_TITULO_PAGAR_MODALIDADE NUMBER(10),
    RETORNO                    VARCHAR2(1),  -- E, O, R or F
    USUARIO_CANCELAMENTO       VARCHAR2(30),  -- the session's user, given by the insert
    DATA_CANCELAMENTO          DATE,          -- the server's date, given by the insert
    -- The item removed: the number its remittance sent, which a later answer of the bank names.
    SEQUENCIAL_ITEM_PAGAMENTO  NUMBER(10)
);
CREATE SEQUENCE VESKA_FIN.SQ_HISTORICO_CANC_PAGFOR START WITH 1;

-- Titles paid with an advance (SEQUENCIAL_TITULO_ADIANTAMENTO, a title of origin 'A'), written by
-- the host's settlement.
CREATE TABLE VESKA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO (
    SEQUENCIAL_TITULO_PAGAR        NUMBER(10) NOT NULL,
    SEQUENCIAL_TITULO_ADIANTAMENTO NUMBER(10) NOT NULL,
    VALOR_PAGO                     NUMBER(15,2)
);

-- Conversions of payable titles (written by the host's conversion screen): a conversion of a
-- company settles its origin titles into destination titles of origin 'O'. Each item names one
-- origin or one destination title of the conversion, with the item's value.
CREATE TABLE VESKA_FIN.CONVERSAO_TITULO_PAGAR (
    SEQUENCIAL_CONVERSAO NUMBER(10) NOT NULL,
    CODIGO_EMPRESA       NUMBER(10) NOT NULL,
    DATA                 DATE,
    VALOR                NUMBER(15,2),
    USUARIO              VARCHAR2(30),
    PRIMARY KEY (SEQUENCIAL_CONVERSAO, CODIGO_EMPRESA)
);
CREATE TABLE VESKA_FIN.ITEM_CONVERSAO_PAGAR (
    SEQUENCIAL_CONVERSAO      NUMBER(10) NOT NULL,
    CODIGO_EMPRESA            NUMBER(10) NOT NULL,
    SEQUENCIAL_TITULO_ORIGEM  NUMBER(10),
    SEQUENCIAL_TITULO_DESTINO NUMBER(10),
    VALOR                     NUMBER(15,2)
);

-- Occurrence types of payable titles and the occurrences of a title. An abatement occurrence
-- (TIPO_COMPLEMENTO 'N', CAMPO_MODIFICACAO 'A', TIPO_MODIFICACAO 'A', ATUALIZA_TITULO 1)
-- holds its amount in COMPLEMENTO.
CREATE TABLE VESKA_FIN.OCORRENCIA_PAGAR (
    ID_OCORRENCIA_PAGAR NUMBER(10) NOT NULL PRIMARY KEY,
    DESCRICAO         VARCHAR2(60),
    TIPO_COMPLEMENTO  VARCHAR2(1),
    CAMPO_MODIFICACAO VARCHAR2(1),
    TIPO_MODIFICACAO  VARCHAR2(1),
    ATUALIZA_TITULO   NUMBER(1),
    COMPLEMENTO       NUMBER(1)  -- 1: the type asks for a complement
);
CREATE TABLE VESKA_FIN.HISTORICO_OCORRENCIA (
    ID_HISTORICO_OCORRENCIA NUMBER(10) NOT NULL PRIMARY KEY,
    SEQUENCIAL_TITULO_PAGAR NUMBER(10) NOT NULL,
    ID_OCORRENCIA_PAGAR     NUMBER(10) NOT NULL,
    COMPLEMENTO             VARCHAR2(100),
    DATA                    DATE,
    USUARIO                 VARCHAR2(30),
    OBSERVACAO              VARCHAR2(1024),
    DATA_CRIACAO            DATE,
    SEQUENCIAL_NOTA_ENTRADA NUMBER(10),   -- set by the invoice's automatic occurrences
    ORIGEM                  VARCHAR2(1)   -- 'A': made automatically
);
CREATE SEQUENCE VESKA_FIN.SQ_HISTORICO_OCORRENCIA START WITH 1;

-- Cost distribution of a title over commitments.
CREATE TABLE VESKA_FIN.CUSTO_TITULO_PAGAR (
    ID_CUSTO_TITULO_PAGAR   NUMBER(10) NOT NULL PRIMARY KEY,
    SEQUENCIAL_TITULO_PAGAR NUMBER(10) NOT NULL,
    CODIGO_EMPENHO          NUMBER(10),
    CODIGO_OBJETO_CUSTO     NUMBER(10),
    VALOR                   NUMBER(15,2),
    ORIGEM                  VARCHAR2(1),
    OBSERVACAO              VARCHAR2(4000),
    ID_HISTORICO            NUMBER(10)
);
CREATE SEQUENCE VESKA_FIN.SQ_CUSTO_TITULO_PAGAR START WITH 1;

-- ---------------------------------------------------------------------------------------------
-- Code lists of the banks whose payment kinds come from the database (41 Banrisul, 422 Safra,
-- 637 Sofisa, 756 Sicoob). The modality editor reads them only through the four views; the
-- rows are the bank registry's data, kept in the tables beneath.
CREATE TABLE VESKA_FIN.MODALIDADE_PAGTO_BANCO (
    CODIGO_BANCO         NUMBER(4) NOT NULL,
    MODALIDADE_PAGAMENTO VARCHAR2(3) NOT NULL,
    DESCRICAO_MODALIDADE VARCHAR2(100) NOT NULL,
    TIPO                 VARCHAR2(1),
    EVIAR_OBSERVACAO     NUMBER(1) DEFAULT 0,  -- so spelled in the view
    PRIMARY KEY (CODIGO_BANCO, MODALIDADE_PAGAMENTO)
);
INSERT INTO VESKA_FIN.MODALIDADE_PAGTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) VALUES (41, '01', 'Crédito em Conta Corrente');
INSERT INTO VESKA_FIN.MODALIDADE_PAGTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) VALUES (41, '03', 'DOC/TED');
INSERT INTO VESKA_FIN.MODALIDADE_PAGTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) VALUES (41, '05', 'Crédito em Conta Poupança');
INSERT INTO VESKA_FIN.MODALIDADE_PAGTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) VALUES (41, '10', 'OP à Disposição');
INSERT INTO VESKA_FIN.MODALIDADE_PAGTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) VALUES (41, '11', 'Pagamento de Contas e Tributos com Código de Barras');
INSERT INTO VESKA_FIN.MODALIDADE_PAGTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) VALUES (41, '16', 'Tributo - DARF Normal');
INSERT INTO VESKA_FIN.MODALIDADE_PAGTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) VALUES (41, '17', 'Tributo - GPS (Guia da Previdência Social)');
INSERT INTO VESKA_FIN.MODALIDADE_PAGTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) VALUES (41, '18', 'Tributo - DARF Simples');
INSERT INTO VESKA_FIN.MODALIDADE_PAGTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) VALUES (41, '20', 'Pagamento com Autenticação');
INSERT INTO VESKA_FIN.MODALIDADE_PAGTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) VALUES (41, '30', 'Liquidação de Títulos do Próprio Banco');
INSERT INTO VESKA_FIN.MODALIDADE_PAGTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) VALUES (41, '31', 'Pagamento de Títulos de Outros Bancos');
INSERT INTO VESKA_FIN.MODALIDADE_PAGTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) VALUES (41, '41', 'TED - Outra Titularidade');
INSERT INTO VESKA_FIN.MODALIDADE_PAGTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) VALUES (41, '43', 'TED - Mesma Titularidade');
INSERT INTO VESKA_FIN.MODALIDADE_PAGTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) VALUES (41, '45', 'Transferências via PIX');
INSERT INTO VESKA_FIN.MODALIDADE_PAGTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) VALUES (422, 'CC', 'Crédito em Conta Corrente');
INSERT INTO VESKA_FIN.MODALIDADE_PAGTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) VALUES (422, 'DOC', 'DOC');
INSERT INTO VESKA_FIN.MODALIDADE_PAGTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) VALUES (422, 'TED', 'TED');
INSERT INTO VESKA_FIN.MODALIDADE_PAGTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) VALUES (422, 'CHQ', 'Cheque Administrativo');
INSERT INTO VESKA_FIN.MODALIDADE_PAGTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) VALUES (422, 'CAB', 'Liquidação de Cobrança - Outros Bancos');
INSERT INTO VESKA_FIN.MODALIDADE_PAGTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) VALUES (422, 'COB', 'Liquidação de Cobrança - Safra');
INSERT INTO VESKA_FIN.MODALIDADE_PAGTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) VALUES (637, '01', 'Crédito em Conta Corrente');
INSERT INTO VESKA_FIN.MODALIDADE_PAGTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) VALUES (637, '03', 'DOC/TED');
INSERT INTO VESKA_FIN.MODALIDADE_PAGTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) VALUES (637, '11', 'Pagamento de Contas e Tributos com Código de Barras');
INSERT INTO VESKA_FIN.MODALIDADE_PAGTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) VALUES (637, '16', 'Tributo - DARF Normal');
INSERT INTO VESKA_FIN.MODALIDADE_PAGTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) VALUES (637, '30', 'Liquidação de Títulos do Próprio Banco');
INSERT INTO VESKA_FIN.MODALIDADE_PAGTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) VALUES (637, '31', 'Pagamento de Títulos de Outros Bancos');
INSERT INTO VESKA_FIN.MODALIDADE_PAGTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) VALUES (637, '41', 'TED - Outra Titularidade');
INSERT INTO VESKA_FIN.MODALIDADE_PAGTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) VALUES (637, '45', 'Pix Transferência');
INSERT INTO VESKA_FIN.MODALIDADE_PAGTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) VALUES (637, '47', 'Pix QR-CODE');
INSERT INTO VESKA_FIN.MODALIDADE_PAGTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) VALUES (756, '01', 'Crédito em Conta Corrente');
INSERT INTO VESKA_FIN.MODALIDADE_PAGTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) VALUES (756, '03', 'DOC/TED');
INSERT INTO VESKA_FIN.MODALIDADE_PAGTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) VALUES (756, '11', 'Pagamento de Contas e Tributos com Código de Barras');
INSERT INTO VESKA_FIN.MODALIDADE_PAGTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) VALUES (756, '16', 'Tributo - GPS (Guia da Previdência Social)');
INSERT INTO VESKA_FIN.MODALIDADE_PAGTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) VALUES (756, '17', 'Tributo - DARF Normal');
INSERT INTO VESKA_FIN.MODALIDADE_PAGTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) VALUES (756, '30', 'Liquidação de Títulos do Próprio Banco');
INSERT INTO VESKA_FIN.MODALIDADE_PAGTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) VALUES (756, '31', 'Pagamento de Títulos de Outros Bancos');

CREATE OR REPLACE VIEW VESKA_FIN.V_DESCRICAO_MODALIDADE_PAGTO AS
SELECT MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, CODIGO_BANCO, TIPO, EVIAR_OBSERVACAO
  FROM VESKA_FIN.MODALIDADE_PAGTO_BANCO;

-- Purpose of a DOC, purpose of a TED and service-type complement, per bank.
CREATE TABLE VESKA_FIN.FINALIDADE_DOC_PAGTO (
    CODIGO_BANCO             NUMBER(4) NOT NULL,
    FINALIDADE_DOC           VARCHAR2(5) NOT NULL,
    DESCRICAO_FINALIDADE_DOC VARCHAR2(100),
    PRIMARY KEY (CODIGO_BANCO, FINALIDADE_DOC)
);
CREATE OR REPLACE VIEW VESKA_FIN.V_FINALIDADE_DOC_PAGTO AS
SELECT FINALIDADE_DOC, DESCRICAO_FINALIDADE_DOC, CODIGO_BANCO FROM VESKA_FIN.FINALIDADE_DOC_PAGTO;

CREATE TABLE VESKA_FIN.FINALIDADE_TED_PAGTO (
    CODIGO_BANCO             NUMBER(4) NOT NULL,
    FINALIDADE_TED           VARCHAR2(5) NOT NULL,
    DESCRICAO_FINALIDADE_TED VARCHAR2(100),
    PRIMARY KEY (CODIGO_BANCO, FINALIDADE_TED)
);
CREATE OR REPLACE VIEW VESKA_FIN.V_FINALIDADE_TED_PAGTO AS
SELECT FINALIDADE_TED, DESCRICAO_FINALIDADE_TED, CODIGO_BANCO FROM VESKA_FIN.FINALIDADE_TED_PAGTO;

CREATE TABLE VESKA_FIN.COMP_TIPO_SERVICO_PAGTO (
    CODIGO_BANCO                NUMBER(4) NOT NULL,
    COMP_TIPO_SERVICO           VARCHAR2(5) NOT NULL,
    DESCRICAO_COMP_TIPO_SERVICO VARCHAR2(100),
    PRIMARY KEY (CODIGO_BANCO, COMP_TIPO_SERVICO)
);
CREATE OR REPLACE VIEW VESKA_FIN.V_COMP_TIPO_SERVICO_PAGTO AS
SELECT COMP_TIPO_SERVICO, DESCRICAO_COMP_TIPO_SERVICO, CODIGO_BANCO FROM VESKA_FIN.COMP_TIPO_SERVICO_PAGTO;

-- The occurrences that the host's logistics occurrence screen made (it alone removes them).
CREATE TABLE VESKA_FIN.OCORRENCIA_LOGISTICA (
    ID_OCORRENCIA_LOGISTICA NUMBER(10) NOT NULL PRIMARY KEY,
    ID_HISTORICO_OCORRENCIA NUMBER(10)
);
-- Occurrence types a user may not use (read by VESKA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO).
CREATE TABLE VESKA_FIN.OCORRENCIA_PAGAR_BLOQUEIO (
    ID_OCORRENCIA_PAGAR NUMBER(10) NOT NULL,
    USUARIO             VARCHAR2(30) NOT NULL
);

-- Files attached to a payable title, the bytes in ARQUIVO.
CREATE TABLE VESKA_FIN.TITULO_PAGAR_ANEXOS (
    ID_TITULO_PAGAR_ANEXOS  NUMBER(10) NOT NULL PRIMARY KEY,
    SEQUENCIAL_TITULO_PAGAR NUMBER(10) NOT NULL,
    DESCRICAO               VARCHAR2(250),
    NOME_ARQUIVO            VARCHAR2(250),
    ARQUIVO                 BLOB
);
CREATE SEQUENCE VESKA_FIN.SQ_TITULO_PAGAR_ANEXOS START WITH 1;

-- Settlements cancelled (filled by the host; TIPO 'P' for a payable title, ID_DOCUMENTO its key).
CREATE TABLE VESKA_FIN.HISTORICO_CANCELAMENTO_LIQUIDA (
    ID_HISTORICO_CANCELAMENTO NUMBER(10) NOT NULL PRIMARY KEY,
    TIPO                      VARCHAR2(1),
    ID_DOCUMENTO              NUMBER(10),
    DATA_CRIACAO              DATE,
    DATA                      DATE,
    USUARIO                   VARCHAR2(30),
    VALOR                     NUMBER(15,2)
);

-- A supplier's advance (the title of origin 'A' names it) and the receivable titles that refund
-- it; the advance totals of the title detail read them.
CREATE TABLE VESKA_FIN.ADIANTAMENTO_FORNECEDOR (
    ID_ADIANTAMENTO_FORNECEDOR NUMBER(10) NOT NULL PRIMARY KEY,
    CODIGO_FORNECEDOR          NUMBER(10),
    VALOR_ADIANTAMENTO         NUMBER(15,2)
);
CREATE TABLE VESKA_FIN.ADIANTAMENTO_RESARCIMENTO (
    ID_ADIANTAMENTO_FORNECEDOR NUMBER(10) NOT NULL,
    SEQUENCIAL_TITULO_RECEBER  NUMBER(10) NOT NULL
);

-- Receivable titles, as far as the boleto and duplicata printers read and mark them: the boleto
-- printers give NUMERO_TITULO_BANCO and SITUACAO 'I'; the duplicata printers move
-- SITUACAO_DUPLICATA from 'G' (generated) to 'I' (printed).
CREATE TABLE VESKA_FIN.TITULO_RECEBER (
    SEQUENCIAL_TITULO_RECEBER NUMBER(10) NOT NULL PRIMARY KEY,
    CODIGO_EMPRESA            NUMBER(10),
    CODIGO_CLIENTE            NUMBER(10),
    CODIGO_REPRESENTANTE      NUMBER(10),
    CODIGO_ESPECIE_COBRANCA   NUMBER(4),
    NUMERO_TITULO             VARCHAR2(20),
    DATA_EMISSAO              DATE,
    DATA_VENCIMENTO           DATE,
    VALOR                     NUMBER(15,2),
    MORA                      NUMBER(15,6),  -- late interest per day, a rate of VALOR
    VALOR_DESCONTO            NUMBER(15,2),
    DATA_DESCONTO             DATE,
    NUMERO_TITULO_BANCO       VARCHAR2(20),
    SITUACAO                  VARCHAR2(1),
    SITUACAO_DUPLICATA        VARCHAR2(1),
    DATA_VENCIMENTO_ORIGINAL  DATE,
    ABATIMENTO                NUMBER(15,2),
    CODIGO_BANCO              NUMBER(4),
    DATA_BAIXA                DATE,
    VALOR_RECEBIDO            NUMBER(15,2)  -- what the stand-in of the receivables' package counts as received
);

-- Notes of a receivable title (OBSERVACAO2: the invoice number the boletos print).
CREATE TABLE VESKA_FIN.TITULO_RECEBER_OBSERVACAO (
    ID_TITULO_RECEBER_OBSERVACAO NUMBER(10) NOT NULL PRIMARY KEY,
    SEQUENCIAL_TITULO_RECEBER    NUMBER(10) NOT NULL,
    OBSERVACAO1                  VARCHAR2(100),
    OBSERVACAO2                  VARCHAR2(100),
    OBSERVACAO3                  VARCHAR2(100),
    OBSERVACAO4                  NUMBER(15,2)
);

-- Collection kinds of receivable titles: the slip's instruction text, and the minimum slip
-- amount below which a fee is added.
CREATE TABLE VESKA_FIN.ESPECIE_COBRANCA (
    CODIGO_ESPECIE_COBRANCA NUMBER(4) NOT NULL PRIMARY KEY,
    DESCRICAO               VARCHAR2(60),
    OBSERVACAO              VARCHAR2(100),
    VALOR_MINIMO_BOLETO     NUMBER(15,2),
    TAXA_ADICIONAL          NUMBER(15,2)
);

-- Sales representatives.
CREATE TABLE VESKA_FIN.REPRESENTANTE (
    CODIGO_REPRESENTANTE NUMBER(10) NOT NULL PRIMARY KEY,
    NOME                 VARCHAR2(60)
);

-- Which invoice a receivable title was drawn on.
CREATE TABLE VESKA_FIN.RELACIONAMENTO_TITULO_RECEBER (
    SEQUENCIAL_TITULO_RECEBER NUMBER(10) NOT NULL,
    SEQUENCIAL_NOTA_SAIDA     NUMBER(10),
    SEQUENCIAL_VENDA_PDV      NUMBER(10)  -- or the point-of-sale sale it came from
);

-- Point-of-sale sales; a cooperative's sale names the member's rural property.
CREATE TABLE VESKA_FIN.VENDA_PDV (
    SEQUENCIAL_VENDA_PDV    NUMBER(10) NOT NULL PRIMARY KEY,
    ID_PROPRIEDADE_RURAL    NUMBER(10)
);

-- Collection instructions, and those given to a title; CAMPO_MODIFICACAO 'A' marks a commercial
-- agreement.
CREATE TABLE VESKA_FIN.INSTRUCAO_COBRANCA (
    CODIGO_INSTRUCAO  NUMBER(4) NOT NULL PRIMARY KEY,
    DESCRICAO         VARCHAR2(60),
    CAMPO_MODIFICACAO VARCHAR2(1)
);
CREATE TABLE VESKA_FIN.INSTRUCAO_TITULO (
    SEQUENCIAL_TITULO_RECEBER NUMBER(10) NOT NULL,
    CODIGO_INSTRUCAO          NUMBER(4) NOT NULL
);

-- Indexes on the keys that the screens, the bank files and the stored functions join and filter
-- on, as the ERP's database has them: a title's own rows by the title, a batch's by the batch,
-- the searches of the title list by number, supplier and due date.
CREATE INDEX VESKA_FIN.TITULO_PAGAR_EMPRESA ON VESKA_FIN.TITULO_PAGAR (CODIGO_EMPRESA, DATA_VENCIMENTO);
CREATE INDEX VESKA_FIN.TITULO_PAGAR_FORNECEDOR ON VESKA_FIN.TITULO_PAGAR (CODIGO_FORNECEDOR);
CREATE INDEX VESKA_FIN.TITULO_PAGAR_CLIENTE ON VESKA_FIN.TITULO_PAGAR (CODIGO_CLIENTE);
CREATE INDEX VESKA_FIN.TITULO_PAGAR_NUMERO ON VESKA_FIN.TITULO_PAGAR (NUMERO_TITULO);
CREATE INDEX VESKA_FIN.TITULO_PAGAR_VENCIMENTO ON VESKA_FIN.TITULO_PAGAR (DATA_VENCIMENTO);
CREATE INDEX VESKA_FIN.TITULO_PAGAR_NOTA_ENTRADA ON VESKA_FIN.TITULO_PAGAR (SEQUENCIAL_NOTA_ENTRADA);
CREATE INDEX VESKA_FIN.TITULO_PAGAR_ADIANTAMENTO ON VESKA_FIN.TITULO_PAGAR (ID_ADIANTAMENTO_FORNECEDOR);
CREATE INDEX VESKA_FIN.TITULO_PAGAR_MODALIDADE_TITULO ON VESKA_FIN.TITULO_PAGAR_MODALIDADE (SEQUENCIAL_TITULO_PAGAR);
CREATE INDEX VESKA_FIN.TITULO_PAGAR_APROVACAO_TITULO ON VESKA_FIN.TITULO_PAGAR_APROVACAO (SEQUENCIAL_TITULO_PAGAR, TIPO, DATA);
CREATE INDEX VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO_TITULO ON VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_TITULO_PAGAR);
CREATE INDEX VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO_MODAL ON VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO (ID_TITULO_PAGAR_MODALIDADE);
CREATE INDEX VESKA_FIN.ITEM_PAGAMENTO_TRANSF_DESTINO ON VESKA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA (SEQUENCIAL_CONTA_DESTINO);
CREATE INDEX VESKA_FIN.PAGAMENTO_ELETRONICO_CONTA ON VESKA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_CONTA_CORRENTE);
CREATE INDEX VESKA_FIN.PAGAMENTO_ELETRONICO_EMPRESA ON VESKA_FIN.PAGAMENTO_ELETRONICO (CODIGO_EMPRESA);
CREATE INDEX VESKA_FIN.PAGAMENTO_TITULO_TITULO ON VESKA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_TITULO_PAGAR);
CREATE INDEX VESKA_FIN.PAGAMENTO_TITULO_MOVIMENTO ON VESKA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO);
CREATE INDEX VESKA_FIN.CONTRATO_CAMBIO_TITULO ON VESKA_FIN.CONTRATO_CAMBIO (SEQUENCIAL_TITULO_PAGAR);
CREATE INDEX VESKA_FIN.AGENCIA_BANCO ON VESKA_FIN.AGENCIA (CODIGO_BANCO, CODIGO_AGENCIA);
CREATE INDEX VESKA_FIN.CONTA_CORRENTE_AGENCIA ON VESKA_FIN.CONTA_CORRENTE (SEQUENCIAL_AGENCIA);
CREATE INDEX VESKA_FIN.CONTA_CORRENTE_EMPRESA ON VESKA_FIN.CONTA_CORRENTE (CODIGO_EMPRESA);
CREATE INDEX VESKA_FIN.MOVIMENTO_BANCARIO_CONTA ON VESKA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_CONTA_CORRENTE);
CREATE INDEX VESKA_FIN.LOG_REMESSA_PAGFOR_TITULO ON VESKA_FIN.LOG_REMESSA_PAGFOR (SEQUENCIAL_TITULO_PAGAR);
CREATE INDEX VESKA_FIN.ESPECIE_TITULO_USUARIO_ESPECIE ON VESKA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO);
CREATE INDEX VESKA_FIN.INDICE_COTACAO_DATA ON VESKA_FIN.INDICE_COTACAO (CODIGO_INDICE, DATA);
CREATE INDEX VESKA_FIN.CONTA_CORRENTE_ENTIDADE_ENT ON VESKA_FIN.CONTA_CORRENTE_ENTIDADE (ID_ENTIDADE);
CREATE INDEX VESKA_FIN.CONTA_CORRENTE_ENTIDADE_FAV ON VESKA_FIN.CONTA_CORRENTE_ENTIDADE (ID_ENTIDADE_FAVORECIDO);
CREATE INDEX VESKA_FIN.HISTORICO_CANC_PAGFOR_TITULO ON VESKA_FIN.HISTORICO_CANCELAMENTO_PAGFOR (SEQUENCIAL_TITULO_PAGAR);
CREATE INDEX VESKA_FIN.HISTORICO_CANC_PAGFOR_ITEM ON VESKA_FIN.HISTORICO_CANCELAMENTO_PAGFOR (SEQUENCIAL_ITEM_PAGAMENTO);
CREATE INDEX VESKA_FIN.PAGAMENTO_TIT_ADIANT_TITULO ON VESKA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO (SEQUENCIAL_TITULO_PAGAR);
CREATE INDEX VESKA_FIN.ITEM_CONVERSAO_PAGAR_ORIGEM ON VESKA_FIN.ITEM_CONVERSAO_PAGAR (SEQUENCIAL_TITULO_ORIGEM);
CREATE INDEX VESKA_FIN.ITEM_CONVERSAO_PAGAR_DESTINO ON VESKA_FIN.ITEM_CONVERSAO_PAGAR (SEQUENCIAL_TITULO_DESTINO);
CREATE INDEX VESKA_FIN.HISTORICO_OCORRENCIA_TITULO ON VESKA_FIN.HISTORICO_OCORRENCIA (SEQUENCIAL_TITULO_PAGAR);
CREATE INDEX VESKA_FIN.CUSTO_TITULO_PAGAR_TITULO ON VESKA_FIN.CUSTO_TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR);
CREATE INDEX VESKA_FIN.TITULO_PAGAR_ANEXOS_TITULO ON VESKA_FIN.TITULO_PAGAR_ANEXOS (SEQUENCIAL_TITULO_PAGAR);
CREATE INDEX VESKA_FIN.ADIANTAMENTO_FORNECEDOR_FORN ON VESKA_FIN.ADIANTAMENTO_FORNECEDOR (CODIGO_FORNECEDOR);
CREATE INDEX VESKA_FIN.TITULO_RECEBER_CLIENTE ON VESKA_FIN.TITULO_RECEBER (CODIGO_CLIENTE);
CREATE INDEX VESKA_FIN.TITULO_RECEBER_EMPRESA ON VESKA_FIN.TITULO_RECEBER (CODIGO_EMPRESA);
CREATE INDEX VESKA_FIN.TIPO_CODBAR_BANCO ON VESKA_FIN.TIPO_CODBAR (CODIGO_BANCO);
CREATE INDEX VESKA_FIN.CONFIG_BOLETO_TIPO ON VESKA_FIN.CONFIG_BOLETO (ID_TIPO_CODBAR);

-- ---------------------------------------------------------------------------------------------
-- What was paid of a title besides its payments: the settlement type of each payment, invoice
-- payments (ORIGEM_LANCAMENTO 'LTR' for those entered from the receivables, 'LTP' or null from
-- the payables) and reversals of a payment's movement, with the title rows they reversed. A
-- settlement type with PAGAR 1 pays a payable; TIPO 'B', 'C' and 'D' are the paying kinds,
-- 'CD' a compensation.
ALTER TABLE VESKA_FIN.TIPO_BAIXA ADD PAGAR NUMBER(1) DEFAULT 0;
ALTER TABLE VESKA_FIN.TIPO_BAIXA ADD TIPO VARCHAR2(2);
ALTER TABLE VESKA_FIN.PAGAMENTO_TITULO ADD CODIGO_TIPO_BAIXA NUMBER(10);
ALTER TABLE VESKA_FIN.PAGAMENTO_TITULO ADD VALOR_COTACAO NUMBER(15,6) DEFAULT 0;
ALTER TABLE VESKA_FIN.PAGAMENTO_TITULO ADD OBSERVACAO VARCHAR2(2000);
ALTER TABLE VESKA_FIN.PAGAMENTO_TITULO ADD USUARIO VARCHAR2(30);
ALTER TABLE VESKA_FIN.PAGAMENTO_TITULO ADD DATA_CRIACAO DATE;

CREATE TABLE VESKA_FIN.PAGAMENTO_FATURA (
    ID_PAGAMENTO_FATURA     NUMBER(10) NOT NULL PRIMARY KEY,
    SEQUENCIAL_TITULO_PAGAR NUMBER(10) NOT NULL,
    CODIGO_TIPO_BAIXA       NUMBER(10),
    DATA_PAGAMENTO          DATE,
    VALOR_BRUTO             NUMBER(15,2),
    ACRESCIMOS              NUMBER(15,2) DEFAULT 0,
    DESCONTOS               NUMBER(15,2) DEFAULT 0,
    VALOR_LIQUIDO           NUMBER(15,2),
    OBSERVACAO              VARCHAR2(2000),
    USUARIO                 VARCHAR2(30),
    DATA_CRIACAO            DATE,
    ORIGEM_LANCAMENTO       VARCHAR2(3)
);

-- A reversal of a payment's bank movement: the movement reversed and the one it generated.
CREATE TABLE VESKA_FIN.ESTORNO_PAGAMENTO (
    ID_ESTORNO_PAGAMENTO   NUMBER(10) NOT NULL PRIMARY KEY,
    ID_MOVIMENTO_ESTORNADO NUMBER(10),
    ID_MOVIMENTO_GERADO    NUMBER(10),
    DATA                   DATE,
    USUARIO                VARCHAR2(30),
    DATA_CRIACAO           DATE
);
-- The titles a reversal gave back their payment: the values of the payment reversed.
CREATE TABLE VESKA_FIN.ESTORNO_PAGAMENTO_TITULO (
    ID_ESTORNO_PAGAMENTO    NUMBER(10) NOT NULL,
    SEQUENCIAL_TITULO_PAGAR NUMBER(10) NOT NULL,
    CODIGO_TIPO_BAIXA       NUMBER(10),
    MOEDA_PAGAMENTO         NUMBER(4),
    VALOR_BRUTO             NUMBER(15,2),
    ACRESCIMOS              NUMBER(15,2) DEFAULT 0,
    DESCONTOS               NUMBER(15,2) DEFAULT 0,
    VALOR_LIQUIDO           NUMBER(15,2)
);

-- The titles, as the receipts read them.
CREATE OR REPLACE VIEW VESKA_FIN.V_TITULO_PAGAR AS
SELECT T.* FROM VESKA_FIN.TITULO_PAGAR T;

-- ---------------------------------------------------------------------------------------------
-- Settlement transactions, as the title detail counts a title's compensations: a transaction
-- (TRANSACAO_LIQUIDACAO) settles payable titles (TRANSACAO_TITULO_PAGAR) by settlement types in a
-- currency (TRANSACAO_TIPO_BAIXA); a receivable settlement's receipts (RECEBIMENTO_FATURA, of
-- a receivable transaction) are compensated by a payable transaction (TRANSACAO_RECEBER_PAGAR)
-- when the payee is the customer itself and the settlement type is a compensation (TIPO 'CD').
CREATE TABLE VESKA_FIN.TRANSACAO_LIQUIDACAO (
    ID_TRANSACAO_LIQUIDACAO NUMBER(10) NOT NULL PRIMARY KEY,
    CODIGO_EMPRESA          NUMBER(10),
    DATA                    DATE,
    USUARIO                 VARCHAR2(30)
);
CREATE TABLE VESKA_FIN.TRANSACAO_TITULO_PAGAR (
    ID_TRANSACAO_LIQUIDACAO NUMBER(10) NOT NULL,
    SEQUENCIAL_TITULO_PAGAR NUMBER(10) NOT NULL,
    VALOR                   NUMBER(15,2)
);
CREATE TABLE VESKA_FIN.TRANSACAO_TIPO_BAIXA (
    ID_TRANSACAO_LIQUIDACAO NUMBER(10) NOT NULL,
    CODIGO_TIPO_BAIXA       NUMBER(10) NOT NULL,
    CODIGO_INDICE           NUMBER(4),
    VALOR                   NUMBER(15,2)
);
CREATE TABLE VESKA_FIN.TRANSACAO_RECEBER_PAGAR (
    ID_TRANSACAO_RECEBER NUMBER(10) NOT NULL,
    ID_TRANSACAO_PAGAR   NUMBER(10) NOT NULL
);
CREATE TABLE VESKA_FIN.RECEBIMENTO_FATURA (
    ID_RECEBIMENTO_FATURA     NUMBER(10) NOT NULL PRIMARY KEY,
    ID_TRANSACAO_LIQUIDACAO   NUMBER(10),
    SEQUENCIAL_TITULO_RECEBER NUMBER(10),
    CODIGO_CLIENTE            NUMBER(10),
    CODIGO_TIPO_BAIXA         NUMBER(10),
    DATA_RECEBIMENTO          DATE,
    VALOR_LIQUIDO             NUMBER(15,2)
);
CREATE INDEX VESKA_FIN.TRANSACAO_TITULO_PAGAR_TITULO ON VESKA_FIN.TRANSACAO_TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR);
CREATE INDEX VESKA_FIN.TRANSACAO_TIPO_BAIXA_TRANSACAO ON VESKA_FIN.TRANSACAO_TIPO_BAIXA (ID_TRANSACAO_LIQUIDACAO);
CREATE INDEX VESKA_FIN.TRANSACAO_RECEBER_PAGAR_PAGAR ON VESKA_FIN.TRANSACAO_RECEBER_PAGAR (ID_TRANSACAO_PAGAR);
CREATE INDEX VESKA_FIN.RECEBIMENTO_FATURA_TRANSACAO ON VESKA_FIN.RECEBIMENTO_FATURA (ID_TRANSACAO_LIQUIDACAO);
-- The titles an advance settled (the invoice tab of the advance lists them).
CREATE INDEX VESKA_FIN.PAGAMENTO_TIT_ADIANT_ADIANTAMENTO ON VESKA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO (SEQUENCIAL_TITULO_ADIANTAMENTO);

-- ---------------------------------------------------------------------------------------------
-- The texts of the banks' occurrence codes in payment return files, which the host's return
-- screen shows for the codes IR1 to IR5 of a result row. The CNAB 240 banks answer with the
-- FEBRABAN codes; Bradesco's Pag-For 500 adds its payment code BW, and Safra's 400-position
-- file its refusal codes.
CREATE TABLE VESKA_FIN.OCORRENCIA_RETORNO (
    CODIGO_BANCO      NUMBER(3) NOT NULL,
    CODIGO_OCORRENCIA VARCHAR2(3) NOT NULL,
    DESCRICAO         VARCHAR2(200) NOT NULL,
    PRIMARY KEY (CODIGO_BANCO, CODIGO_OCORRENCIA)
);
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, '00', 'Crédito ou débito efetivado');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, '01', 'Insuficiência de fundos - débito não efetuado');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, '02', 'Crédito ou débito cancelado pelo pagador/credor');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, '03', 'Débito autorizado pela agência - efetuado');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'AA', 'Controle inválido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'AB', 'Tipo de operação inválido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'AC', 'Tipo de serviço inválido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'AD', 'Forma de lançamento inválida');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'AE', 'Tipo/número de inscrição inválido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'AF', 'Código de convênio inválido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'AG', 'Agência/conta corrente/DV inválido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'AH', 'Número sequencial do registro no lote inválido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'AI', 'Código de segmento de detalhe inválido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'AJ', 'Tipo de movimento inválido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'AK', 'Código da câmara de compensação do banco favorecido/depositário inválido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'AL', 'Código do banco favorecido ou depositário inválido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'AM', 'Agência mantenedora da conta corrente do favorecido inválida');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'AN', 'Conta corrente/DV do favorecido inválido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'AO', 'Nome do favorecido não informado');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'AP', 'Data do lançamento inválida');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'AQ', 'Tipo/quantidade da moeda inválido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'AR', 'Valor do lançamento inválido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'AS', 'Aviso ao favorecido - identificação inválida');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'AT', 'Tipo/número de inscrição do favorecido inválido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'AU', 'Logradouro do favorecido não informado');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'AV', 'Número do local do favorecido não informado');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'AW', 'Cidade do favorecido não informada');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'AX', 'CEP/complemento do favorecido inválido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'AY', 'Sigla do estado do favorecido inválida');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'AZ', 'Código/nome do banco depositário inválido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'BA', 'Código/nome da agência depositária não informado');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'BB', 'Seu número inválido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'BC', 'Nosso número inválido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'BD', 'Inclusão efetuada com sucesso (pagamento agendado)');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'BE', 'Alteração efetuada com sucesso');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'BF', 'Exclusão efetuada com sucesso');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'BG', 'Agência/conta impedida legalmente');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'CA', 'Código de barras - código do banco inválido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'CB', 'Código de barras - código da moeda inválido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'CC', 'Código de barras - dígito verificador geral inválido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'CD', 'Código de barras - valor do título divergente/inválido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'CE', 'Código de barras - data de vencimento inválida/divergente');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'CF', 'Valor do documento inválido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'CG', 'Valor do abatimento inválido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'CH', 'Valor do desconto inválido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'CI', 'Valor de mora inválido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'CJ', 'Valor da multa inválido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'CK', 'Valor do IR inválido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'CL', 'Valor do ISS inválido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'CM', 'Valor do IOF inválido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'CN', 'Valor de outras deduções inválido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'CO', 'Valor de outros acréscimos inválido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'CP', 'Valor do INSS inválido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'HA', 'Lote não aceito');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'HB', 'Inscrição da empresa inválida para o contrato');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'HC', 'Convênio com a empresa inexistente/inválido para o contrato');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'HD', 'Agência/conta corrente da empresa inexistente/inválido para o contrato');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'HE', 'Tipo de serviço inválido para o contrato');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'HF', 'Conta corrente da empresa com saldo insuficiente');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'HG', 'Lote de serviço fora de sequência');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'HH', 'Lote de serviço inválido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'HI', 'Arquivo não aceito');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'HJ', 'Tipo de registro inválido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'HK', 'Código remessa/retorno inválido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'HL', 'Versão de leiaute inválida');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'TA', 'Lote não aceito - totais do lote com diferença');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'YA', 'Título não encontrado');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'YB', 'Identificador de registro opcional inválido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'YC', 'Código padrão inválido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'YD', 'Código de ocorrência inválido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'YE', 'Complemento de ocorrência inválido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'YF', 'Alegação já informada');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'ZA', 'Agência/conta do favorecido substituída');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'ZB', 'Divergência entre o nome do beneficiário e o da Receita Federal');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'ZC', 'Confirmação de antecipação de valor');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'ZD', 'Antecipação parcial de valor');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'ZE', 'Título bloqueado na base');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'ZF', 'Sistema em contingência - título de valor maior que o de referência');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'ZG', 'Sistema em contingência - título vencido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'ZH', 'Sistema em contingência - título indexado');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'ZI', 'Beneficiário divergente');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'ZJ', 'Limite de pagamentos parciais excedido');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (341, 'ZK', 'Boleto já liquidado');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO)
SELECT B.CODIGO_BANCO, O.CODIGO_OCORRENCIA, O.DESCRICAO
  FROM VESKA_FIN.OCORRENCIA_RETORNO O,
       (SELECT 1 CODIGO_BANCO FROM DUAL UNION ALL SELECT 33 FROM DUAL UNION ALL SELECT 237 FROM DUAL
        UNION ALL SELECT 356 FROM DUAL UNION ALL SELECT 399 FROM DUAL) B
 WHERE O.CODIGO_BANCO = 341;
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (237, 'BW', 'Pagamento efetuado');
-- The codes that a bank's own layout gives a meaning other than its bank's CNAB 240 table, by
-- the return reader of that layout (the operation's suffix): Bradesco's Pag-For 500 pays with
-- "BW" and "HF" and schedules with "BD" and "HA".
CREATE TABLE VESKA_FIN.OCORRENCIA_RETORNO_LEITURA (
    LEITURA           VARCHAR2(30) NOT NULL,
    CODIGO_OCORRENCIA VARCHAR2(3) NOT NULL,
    DESCRICAO         VARCHAR2(200) NOT NULL,
    PRIMARY KEY (LEITURA, CODIGO_OCORRENCIA)
);
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO_LEITURA (LEITURA, CODIGO_OCORRENCIA, DESCRICAO) VALUES ('bradesco', 'BW', 'Pagamento efetuado');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO_LEITURA (LEITURA, CODIGO_OCORRENCIA, DESCRICAO) VALUES ('bradesco', 'HF', 'Pagamento efetuado');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO_LEITURA (LEITURA, CODIGO_OCORRENCIA, DESCRICAO) VALUES ('bradesco', 'BD', 'Pagamento agendado');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO_LEITURA (LEITURA, CODIGO_OCORRENCIA, DESCRICAO) VALUES ('bradesco', 'HA', 'Pagamento agendado');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (422, '00', 'Sem ocorrência');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (422, '11', 'Pagamento não efetuado (ocorrência 11 do banco)');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (422, '12', 'Pagamento não efetuado (ocorrência 12 do banco)');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (422, '13', 'Pagamento não efetuado (ocorrência 13 do banco)');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (422, '14', 'Pagamento não efetuado (ocorrência 14 do banco)');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (422, '15', 'Pagamento não efetuado (ocorrência 15 do banco)');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (422, '16', 'Pagamento não efetuado (ocorrência 16 do banco)');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (422, '19', 'Pagamento não efetuado (ocorrência 19 do banco)');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (422, '20', 'Pagamento não efetuado (ocorrência 20 do banco)');
INSERT INTO VESKA_FIN.OCORRENCIA_RETORNO (CODIGO_BANCO, CODIGO_OCORRENCIA, DESCRICAO) VALUES (422, '21', 'Pagamento não efetuado (ocorrência 21 do banco)');
