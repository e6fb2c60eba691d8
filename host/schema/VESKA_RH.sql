-- Schema VESKA_RH: human resources (the GPS payment codes of social-security payments).

-- The INSS payment parameters: CODIGO is the code a user types on a modality's tax page; a
-- modality keeps the parameter's id.
CREATE TABLE VESKA_RH.PARAMETRO_PAGAMENTO_INSS (
    ID_PARAMETRO_PAGAMENTO_INSS NUMBER(10) NOT NULL PRIMARY KEY,
    CODIGO                      NUMBER(6) NOT NULL,
    DESCRICAO                   VARCHAR2(400)
);

-- Employees as database users: VISUALIZAR_TITULO_PAGAR 1 lets the user see every payable
-- title (0, null or no row: only the titles the user created); ALTERAR_DISTRIBUICAO not 0 lets
-- the user change the cost distribution of an approved title.
CREATE TABLE VESKA_RH.FUNCIONARIO (
    USERNAME                VARCHAR2(30) NOT NULL PRIMARY KEY,
    NOME                    VARCHAR2(60),
    VISUALIZAR_TITULO_PAGAR NUMBER(1),
    ALTERAR_DISTRIBUICAO    NUMBER(1),
    PERMITE_EXCLUIR_OCORRENCIA NUMBER(1)  -- 0 or null: may not delete occurrences
);

-- An employee's number (what VESKA_GER.OBJETO_CUSTO_FUNCIONARIO names) and whether the employee
-- may add, change and delete a title's cost distribution (0, null or no row: may not).
ALTER TABLE VESKA_RH.FUNCIONARIO ADD CODIGO_FUNCIONARIO NUMBER(10);
ALTER TABLE VESKA_RH.FUNCIONARIO ADD PERMITE_EXCLUIR_DISTRIB_FIN NUMBER(1);
