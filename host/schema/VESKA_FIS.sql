-- Schema VESKA_FIS: companies and the accounting posting's inconsistencies.

CREATE TABLE VESKA_FIS.EMPRESA (
    CODIGO_EMPRESA NUMBER(10) NOT NULL PRIMARY KEY,
    RAZAO_SOCIAL   VARCHAR2(60),
    LOGOTIPO       BLOB,
    -- Identification and address, as the bank files carry them.
    TIPO_PESSOA        VARCHAR2(1) DEFAULT 'J',
    CGC                VARCHAR2(20),
    INSCRICAO_ESTADUAL VARCHAR2(20),
    ENDERECO           VARCHAR2(60),
    NUMERO             VARCHAR2(10),
    BAIRRO             VARCHAR2(40),
    CIDADE             VARCHAR2(40),
    CEP                VARCHAR2(9),
    UF                 VARCHAR2(2),
    CODIGO_INDICE      NUMBER(4) DEFAULT 1, -- the company's currency (VESKA_FIN.INDICE)
    FONE               VARCHAR2(20)  -- phone and fax, as the payment receipts print it
);

-- Written by PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA with what a failed accounting
-- posting kept; the error window shows these rows and then deletes them.
CREATE TABLE VESKA_FIS.INCONSISTENCIA_CONTABILIZACAO (
    CODIGO_EMPRESA NUMBER(10),
    DATA           DATE,
    CHAVE          VARCHAR2(100),
    ESPECIE        VARCHAR2(30),
    DOCUMENTO      VARCHAR2(60),
    DESCRICAO_ERRO VARCHAR2(4000)
);

-- A company's branches.
CREATE TABLE VESKA_FIS.FILIAL (
    CODIGO_FILIAL  NUMBER(10) NOT NULL PRIMARY KEY,
    CODIGO_EMPRESA NUMBER(10) NOT NULL,
    RAZAO_SOCIAL   VARCHAR2(60)
);

-- Accounting parameters by name; VALOR_N holds a number ('p$dias_emissao_titulo_avulso': the
-- issue-date window of other-expense titles, in days).
CREATE TABLE VESKA_FIS.PARAMETRO_CONTABIL (
    NOME    VARCHAR2(60) NOT NULL PRIMARY KEY,
    VALOR_N NUMBER,
    VALOR_C VARCHAR2(200)
);

-- The chart of accounts, as far as the cheque receipts name a payment's accounts.
CREATE TABLE VESKA_FIS.CONTA_CONTABIL (
    CODIGO_CONTA_CONTABIL NUMBER(10) NOT NULL PRIMARY KEY,
    DESCRICAO             VARCHAR2(60)
);

-- ---------------------------------------------------------------------------------------------
-- The unified chart of accounts, as a title's cost distribution reads it: CONTA is the number
-- that a commitment code names, CODIGO_EMPRESA the company that keeps the account (its branches
-- use their head's), POSSUI_CENTRO_CUSTO 1 when the account is charged to cost objects (those
-- of CONTA_CONTABIL_OBJETO_CUSTO), VISIVEL_FINANCEIRO 1 when the financial module may post to it,
-- CODIGO_CONTA_PAI the account it sums into. FILIAL.CODIGO_EMPRESA_FILIAL is the company that
-- the branch is; CODIGO_EMPRESA its head. HISTORICO: the accounting histories a posting names.
ALTER TABLE VESKA_FIS.CONTA_CONTABIL ADD CONTA NUMBER(20);
ALTER TABLE VESKA_FIS.CONTA_CONTABIL ADD CODIGO_EMPRESA NUMBER(10);
ALTER TABLE VESKA_FIS.CONTA_CONTABIL ADD POSSUI_CENTRO_CUSTO NUMBER(1) DEFAULT 0;
ALTER TABLE VESKA_FIS.CONTA_CONTABIL ADD VISIVEL_FINANCEIRO NUMBER(1) DEFAULT 1;
ALTER TABLE VESKA_FIS.CONTA_CONTABIL ADD CODIGO_CONTA_PAI NUMBER(10);
ALTER TABLE VESKA_FIS.FILIAL ADD CODIGO_EMPRESA_FILIAL NUMBER(10);
CREATE TABLE VESKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (
    CODIGO_CONTA_CONTABIL NUMBER(10) NOT NULL,
    CODIGO_OBJETO_CUSTO   NUMBER(10) NOT NULL
);
CREATE TABLE VESKA_FIS.HISTORICO (
    ID_HISTORICO     NUMBER(10) NOT NULL PRIMARY KEY,
    CODIGO_HISTORICO NUMBER(10) NOT NULL,
    DESCRICAO        VARCHAR2(200)
);

-- Indexes on the keys that the screens join and filter on, as the ERP's database has them.
CREATE INDEX VESKA_FIS.FILIAL_EMPRESA ON VESKA_FIS.FILIAL (CODIGO_EMPRESA);
