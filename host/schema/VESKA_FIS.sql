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

-- Indexes on the keys that the screens join and filter on, as the ERP's database has them.
CREATE INDEX VESKA_FIS.FILIAL_EMPRESA ON VESKA_FIS.FILIAL (CODIGO_EMPRESA);
