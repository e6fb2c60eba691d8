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
    TIPO_CONTA         VARCHAR2(2)
);
CREATE SEQUENCE VESKA_MAT.SQ_FORNECEDOR START WITH 1;
