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
