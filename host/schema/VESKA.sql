-- Schema VESKA: the ERP's session, configuration and shared work tables, and the tables
-- behind the stand-ins of its stored packages (PKG_VESKA).
--
-- How the host installs these files (veska init): each CREATE runs once per database, and the
-- host records what it created; the statements after a CREATE (its first rows) run only when
-- that CREATE ran. A table added to a file later is created by the next installation.

-- The ERP's own one-row table, selected "from veska.dual" by some lookups. Where the database
-- layer offers it already, this CREATE and its row are skipped.
CREATE TABLE VESKA.DUAL (
    DUMMY VARCHAR2(1)
);
INSERT INTO VESKA.DUAL (DUMMY) VALUES ('X');

-- Connection parameters that the host writes before handing its connection to a plug-in:
-- NAME "*BDE*" followed by the parameter's name, C_VALUE its value, N_VALUE the order.
CREATE TABLE VESKA.VESKA_SESSION (
    NAME    VARCHAR2(100) NOT NULL,
    C_VALUE VARCHAR2(2000),
    N_VALUE NUMBER
);

-- The one configuration row, one column per setting; each subsystem adds the columns it reads.
CREATE TABLE VESKA.CONFIG_VESKA (
    CODIGO_CONFIGURACAO NUMBER(1) DEFAULT 1 NOT NULL,
    VALIDAR_CNPJ_CPF    NUMBER(1),  -- 1: the remittances check the suppliers' CNPJ or CPF
    -- The payable titles' settings.
    MOEDA_NACIONAL            NUMBER(4) DEFAULT 1,  -- the national currency's index
    MOEDA_ESTRANGEIRA1        NUMBER(4),
    MOEDA_ESTRANGEIRA2        NUMBER(4),
    CONTA_MOEDA_INTERNACIONAL NUMBER(1) DEFAULT 0,  -- 1: payments are kept per foreign currency
    APROVACAO_PAGAMENTO       NUMBER(1) DEFAULT 0,  -- 1: approval history blocks deletion
    UTILIZA_REPLICACAO_DADOS  NUMBER(1) DEFAULT 0,  -- 1: a saved title's company is locked
    UTILIZA_ACADEMICO         NUMBER(1) DEFAULT 0,  -- 1: the academic origin is offered
    RECIBO_TITULO_PAGAR       NUMBER(1) DEFAULT 0,  -- 1: the list offers payment receipts
    IMPRIME_RECIBO_PAGAR      VARCHAR2(20),  -- the receipts' layout: 'LAYOUT_B' to 'LAYOUT_F', else A
    CALCULO_FATURAMENTO       VARCHAR2(20),
    PLANO_CONTAS_UNIFICADO    NUMBER(1) DEFAULT 0,
    QTDE_APROVACAO_FINANCEIRA NUMBER(2) DEFAULT 1,
    ATIVA_LOG_AUDITORIA       NUMBER(1) DEFAULT 0,  -- not 0: audit texts go to VESKA.LOG_VESKA
    MASCARA_CNPJ              VARCHAR2(30) DEFAULT '99.999.999/9999-99;0;_',
    MASCARA_CPF               VARCHAR2(30) DEFAULT '999.999.999-99;0;_',
    DATA_SISTEMA_CUSTO_NE     DATE,  -- invoice titles issued from this day take their cost rows from the invoice
    CODIGO_COOPERATIVA        NUMBER(10),  -- above 0: the boletos print the titles' invoice numbers
    IMPRESSAO_VENCIMENTO_FAT  VARCHAR2(1),  -- 'O': duplicatas print the original due date
    OBRIGATORIO_BANCO_PAGAR   NUMBER(1) DEFAULT 0  -- 1: cheque receipts count only titles with a bank
);
INSERT INTO VESKA.CONFIG_VESKA (CODIGO_CONFIGURACAO) VALUES (1);

-- Key lists: the ids that reach a query's IN clause, one value per row in the column that
-- fits its type, grouped by CHAVE.
CREATE TABLE VESKA.CLAUSULA_IN (
    CHAVE    NUMBER(10) NOT NULL,
    NUMERO   NUMBER,
    DATA     DATE,
    CARACTER VARCHAR2(4000)
);

-- Prohibitions of a database user on the record screens, answered by PKG_VESKA.GET_NO_INSERT,
-- GET_NO_UPDATE and GET_NO_DELETE: 1 forbids. A user without a row may do everything.
CREATE TABLE VESKA.PERMISSAO_USUARIO (
    USUARIO   VARCHAR2(30) NOT NULL PRIMARY KEY,
    NO_INSERT NUMBER(1) DEFAULT 0 NOT NULL,
    NO_UPDATE NUMBER(1) DEFAULT 0 NOT NULL,
    NO_DELETE NUMBER(1) DEFAULT 0 NOT NULL
);

-- The companies the session's user may work with. VESKA.PERMISSAO_EMPRESA(code) answers 1 for
-- a company listed here, 0 otherwise.
CREATE TABLE VESKA.EMPRESAS_PERMITIDAS (
    CODIGO_EMPRESA NUMBER(10) NOT NULL PRIMARY KEY
);

-- The audit trail of record screens.
CREATE TABLE VESKA.LOG_VESKA (
    USUARIO    VARCHAR2(30),
    DATA       DATE,
    FORM       VARCHAR2(100),
    ACTION     VARCHAR2(100),
    OBSERVACAO VARCHAR2(4000)
);
