-- Schema VESKA_MAT: materials (suppliers).

-- Suppliers. CGC holds the CNPJ of a company (TIPO_PESSOA 'J') or the CPF of a person ('F').
CREATE TABLE VESKA_MAT.FORNECEDOR (
    CODIGO_FORNECEDOR  NUMBER(10) NOT NULL PRIMARY KEY,
    RAZAO_SOCIAL       VARCHAR2(60) NOT NULL,
    NOME_FANTASIA      VARCHAR2(60),
    TIPO_PESSOA        VARCHAR2(1),
    CGC                VARCHAR2(20),
    INSCRICAO_ESTADUAL VARCHAR2(20),
    ENDERECO           VARCHAR2(60),
    NUMERO             VARCHAR2(10),
    BAIRRO             VARCHAR2(40),
    CIDADE             VARCHAR2(40),
    CEP                VARCHAR2(9),
    UF                 VARCHAR2(2),
    EMAIL              VARCHAR2(100),
    FONE               VARCHAR2(20),
    SITUACAO           VARCHAR2(1) DEFAULT 'A',
    ID_ENTIDADE        NUMBER(10),
    TIPO_CONTA         VARCHAR2(2),
    BLOQUEADO          NUMBER(1) DEFAULT 0, -- 1: VESKA_MAT.SITUACAO_FORNECEDOR answers 'B'
    -- The supplier's own bank account and PIX key: a new payment modality of its titles
    -- starts from them.
    CODIGO_BANCO              NUMBER(4),
    CODIGO_AGENCIA            VARCHAR2(10),
    DIGITO_AGENCIA            VARCHAR2(2),
    CONTA_CORRENTE_FORNECEDOR VARCHAR2(20),
    DIGITO_CONTA_CORRENTE     VARCHAR2(3),
    TIPO_CHAVE                VARCHAR2(2),
    CHAVE_PIX                 VARCHAR2(100),
    CODIGO_CONTA_CONTABIL     NUMBER(10)  -- the supplier's accounting account
);
CREATE SEQUENCE VESKA_MAT.SQ_FORNECEDOR START WITH 1;

-- Due dates of an incoming invoice, each paid by a payable title.
CREATE TABLE VESKA_MAT.VENCIMENTOS_NOTA (
    SEQUENCIAL_NOTA_ENTRADA NUMBER(10) NOT NULL,
    SEQUENCIAL_TITULO_PAGAR NUMBER(10),
    DATA_VENCIMENTO         DATE,
    VALOR                   NUMBER(15,2),
    VALOR_PAGO              NUMBER(15,2)  -- paid by the title of the row
);

-- Incoming invoices (what the payable titles link to).
CREATE TABLE VESKA_MAT.NOTA_ENTRADA (
    SEQUENCIAL_NOTA_ENTRADA NUMBER(10) NOT NULL PRIMARY KEY,
    CODIGO_EMPRESA          NUMBER(10),
    CODIGO_FORNECEDOR       NUMBER(10),
    NUMERO_NOTA             VARCHAR2(20),
    VALOR_TOTAL             NUMBER(15,2)
);

-- The cost distribution of an incoming invoice, from which the invoice's payable titles take
-- theirs (VESKA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR).
CREATE TABLE VESKA_MAT.CUSTO_NOTA_ENTRADA (
    SEQUENCIAL_NOTA_ENTRADA NUMBER(10) NOT NULL,
    CODIGO_EMPENHO          NUMBER(10),
    CODIGO_OBJETO_CUSTO     NUMBER(10),
    VALOR                   NUMBER(15,2)
);

-- Invoices of goods leaving (the duplicatas are drawn on them); SEQUENCIAL_ROMANEIO is the
-- shipment the invoice left with.
CREATE TABLE VESKA_MAT.NOTA_SAIDA (
    SEQUENCIAL_NOTA_SAIDA NUMBER(10) NOT NULL PRIMARY KEY,
    NOTA_SAIDA            NUMBER(10),
    DATA_SAIDA            DATE,
    CODIGO_CLIENTE        NUMBER(10),
    SEQUENCIAL_ROMANEIO   NUMBER(10),
    VALOR_TOTAL           NUMBER(15,2)
);

-- Files attached to an incoming invoice (filled outside the plug-in).
CREATE TABLE VESKA_MAT.NOTA_ENTRADA_ANEXOS (
    ID_NOTA_ENTRADA_ANEXOS  NUMBER(10) NOT NULL PRIMARY KEY,
    SEQUENCIAL_NOTA_ENTRADA NUMBER(10) NOT NULL,
    DESCRICAO               VARCHAR2(250),
    NOME_ARQUIVO            VARCHAR2(250),
    ARQUIVO                 BLOB
);

-- An incoming invoice's origin ('M' goods entered through materials) and the day it was
-- entered: a title's cost distribution follows the invoice's from VESKA.CONFIG_VESKA's
-- DATA_SISTEMA_CUSTO_NE on.
ALTER TABLE VESKA_MAT.NOTA_ENTRADA ADD ORIGEM VARCHAR2(1);
ALTER TABLE VESKA_MAT.NOTA_ENTRADA ADD DATA_ENTRADA DATE;
