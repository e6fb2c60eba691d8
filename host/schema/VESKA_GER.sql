-- Schema VESKA_GER: management (budget commitments and cost objects of a title's distribution).

CREATE TABLE VESKA_GER.EMPENHO (
    CODIGO_EMPENHO NUMBER(10) NOT NULL PRIMARY KEY,
    DESCRICAO      VARCHAR2(100),
    CODIGO_EMPRESA NUMBER(10)
);

CREATE TABLE VESKA_GER.OBJETO_CUSTO (
    CODIGO_OBJETO_CUSTO NUMBER(10) NOT NULL PRIMARY KEY,
    DESCRICAO           VARCHAR2(100)
);

-- Invoice payments of a payable title entered through the approval workflow; SITUACAO 'P'
-- while awaiting approval.
CREATE TABLE VESKA_GER.PAGAMENTO_FATURA_WF (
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
    SITUACAO                VARCHAR2(1)
);

-- ---------------------------------------------------------------------------------------------
-- What a title's cost distribution checks: a commitment is active and financial unless marked
-- otherwise, and belongs to a group of commitments ('D' expenses, 'I' non-operating, others);
-- EMPENHO_CONTA says which cost objects a commitment carries in a company (an object of 0: the
-- commitment carried without an object); OBJETO_CUSTO_FUNCIONARIO the objects an employee may
-- use. An apportionment table's items are shares (PERCENTUAL of the title's value) of a
-- commitment and object.
ALTER TABLE VESKA_GER.EMPENHO ADD ATIVO NUMBER(1) DEFAULT 1;
ALTER TABLE VESKA_GER.EMPENHO ADD TIPO_EMPENHO_FINANCEIRO NUMBER(1) DEFAULT 1;
ALTER TABLE VESKA_GER.EMPENHO ADD CODIGO_GRUPO_EMPENHO NUMBER(10);
ALTER TABLE VESKA_GER.OBJETO_CUSTO ADD ATIVO NUMBER(1) DEFAULT 1;
CREATE TABLE VESKA_GER.GRUPO_EMPENHO (
    CODIGO_GRUPO_EMPENHO NUMBER(10) NOT NULL PRIMARY KEY,
    DESCRICAO            VARCHAR2(100),
    TIPO                 VARCHAR2(1)
);
CREATE TABLE VESKA_GER.EMPENHO_CONTA (
    CODIGO_EMPENHO      NUMBER(10) NOT NULL,
    CODIGO_EMPRESA      NUMBER(10) NOT NULL,
    CODIGO_OBJETO_CUSTO NUMBER(10) DEFAULT 0 NOT NULL
);
CREATE TABLE VESKA_GER.OBJETO_CUSTO_FUNCIONARIO (
    CODIGO_OBJETO_CUSTO NUMBER(10) NOT NULL,
    CODIGO_FUNCIONARIO  NUMBER(10) NOT NULL
);
CREATE TABLE VESKA_GER.TABELA_RATEIO (
    ID_TABELA_RATEIO NUMBER(10) NOT NULL PRIMARY KEY,
    DESCRICAO        VARCHAR2(100)
);
CREATE TABLE VESKA_GER.TABELA_RATEIO_ITEM (
    ID_TABELA_RATEIO    NUMBER(10) NOT NULL,
    CODIGO_EMPENHO      NUMBER(10) NOT NULL,
    CODIGO_OBJETO_CUSTO NUMBER(10),
    PERCENTUAL          NUMBER(7,4) NOT NULL
);
